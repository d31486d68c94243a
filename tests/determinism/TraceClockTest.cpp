// The trace's clock: every line carries the game clock of the frame it happened in, so the
// times never go back through the file, also where a physics step's events (a group stacked,
// a loss) follow those of the frame's input (the play control, the continue).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScratchTest.h"
#include "app/App.h"

namespace glint {
namespace {

struct Line {
  double t = 0;
  std::string text;
};

std::vector<Line> ReadTrace(const std::string& path) {
  std::vector<Line> lines;
  std::ifstream in(path);
  std::string text;
  while (std::getline(in, text)) {
    const std::string key = "{\"t\": ";
    if (text.rfind(key, 0) != 0) {
      ADD_FAILURE() << "not a trace line: " << text;
      continue;
    }
    lines.push_back({std::stod(text.substr(key.size())), text});
  }
  return lines;
}

class TraceClock : public test::ScratchTest {
 protected:
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ + "/" + name) << text;
  }
};

TEST_F(TraceClock, EveryLineCarriesItsFramesTimeAndNoneGoesBack) {
  // A player who has seen the tutorial: the play control starts a run at once, whose first
  // group is stacked in the next physics step; a loss, the continue, a second loss.
  std::filesystem::create_directories(dir_ + "/data");
  Write("data/settings.json", "{\"first_run_tutorial\": 1, \"has_rated\": 1}\n");
  Write("input.txt", "1.5 click PlayButton\n2.2 press\n5.8 release\n7.5 click ContinueButton\n8.0 press\n");
  Options o;
  o.headless = true;
  o.size = Vec2i{540, 960};
  o.seed = 1;
  o.dataDir = dir_ + "/data";
  o.cacheDir = dir_ + "/cache";
  o.inputPath = dir_ + "/input.txt";
  o.tracePath = dir_ + "/trace.jsonl";
  o.quitAfter = 12;
  ASSERT_EQ(RunApp(o), kExitOk);

  const std::vector<Line> lines = ReadTrace(o.tracePath);
  ASSERT_FALSE(lines.empty());
  const Line* previous = nullptr;
  std::size_t runStart = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    // A headless frame is 1/60 s long: every stamp is a whole number of frames.
    const double frames = line.t * 60;
    EXPECT_NEAR(frames, std::round(frames), 0.01) << "not a frame's time: " << line.text;
    if (previous) {
      EXPECT_GE(line.t, previous->t) << "back in time after " << previous->text << ": " << line.text;
    }
    if (runStart == lines.size() && line.text.find("\"run_start\"") != std::string::npos) runStart = i;
    previous = &line;
  }
  ASSERT_LT(runStart, lines.size()) << "the run started";
  std::size_t spawn = runStart;
  while (spawn < lines.size() && lines[spawn].text.find("\"spawn\"") == std::string::npos) ++spawn;
  ASSERT_LT(spawn, lines.size()) << "the first group was stacked";
  EXPECT_LT(lines[spawn].t - lines[runStart].t, 0.05) << "the first group goes up within a frame or two of the start";
  for (const char* event : {"\"loss\"", "\"continue\"", "\"climb\""}) {
    bool seen = false;
    for (const Line& line : lines) seen = seen || line.text.find(event) != std::string::npos;
    EXPECT_TRUE(seen) << event << " is in the trace";
  }
}

}  // namespace
}  // namespace glint
