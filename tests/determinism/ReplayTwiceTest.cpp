// A run played by the built-in player is recorded, then replayed twice in the same process:
// all three traces and pictures must agree byte for byte. A second pass that differs from the
// first shows state that outlives a game (a singleton, a pool, a cache) and leaks into the next.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ScratchTest.h"
#include "app/App.h"

namespace glint {
namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The game's own lines of a trace: the built-in player's notes of what ended a run are its
// own, and a replay (which has no player) does not write them.
std::string GameLines(const std::string& trace) {
  std::stringstream in(trace);
  std::string line, out;
  while (std::getline(in, line)) {
    if (line.find("\"autoplay_loss\"") == std::string::npos) out += line + "\n";
  }
  return out;
}

class ReplayTwice : public test::ScratchTest {
 protected:
  // A fresh data folder for each game, so every pass starts from the same saved state.
  Options Game(const std::string& name) {
    Options o;
    o.headless = true;
    o.dataDir = dir_ + "/" + name + "-data";
    o.cacheDir = dir_ + "/" + name + "-cache";
    o.tracePath = dir_ + "/" + name + ".jsonl";
    o.screenshots = {{kShotTime, dir_ + "/" + name + ".png"}};
    return o;
  }

  static constexpr double kShotTime = 6.0;
};

TEST_F(ReplayTwice, SameTraceAndPictureEveryTime) {
  Options played = Game("played");
  played.seed = 5;
  played.autoplay = true;
  played.runs = 1;
  played.autoplayGates = 3;
  played.recordPath = dir_ + "/run.rec";
  ASSERT_EQ(RunApp(played), kExitOk);

  for (const char* pass : {"first", "second"}) {
    Options replay = Game(pass);
    replay.replayPath = played.recordPath;
    ASSERT_EQ(RunApp(replay), kExitOk) << pass;
  }
  const std::string trace = GameLines(Slurp(played.tracePath));
  ASSERT_NE(trace.find("\"game_over\""), std::string::npos) << "the recorded run reached its end";
  EXPECT_EQ(Slurp(dir_ + "/first.jsonl"), trace) << "a replay differs from the recorded run";
  EXPECT_EQ(Slurp(dir_ + "/second.jsonl"), trace) << "a second game in the process differs from the first";
  const std::string picture = Slurp(dir_ + "/played.png");
  ASSERT_FALSE(picture.empty());
  EXPECT_TRUE(Slurp(dir_ + "/first.png") == picture) << "a replay's picture differs";
  EXPECT_TRUE(Slurp(dir_ + "/second.png") == picture) << "the second game's picture differs";
}

}  // namespace
}  // namespace glint
