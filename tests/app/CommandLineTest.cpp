// The command line: what good options set. Bad ones are refused in StartTest's one table.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace glint {
namespace {

Options Parse(std::vector<std::string> args) {
  Options o;
  std::string error;
  EXPECT_TRUE(ParseCommandLine(args, o, error)) << error;
  return o;
}

TEST(CommandLine, GoodOptionsSetTheirValues) {
  const Options o = Parse({"--headless", "--size", "1080x1920", "--seed", "42", "--quit-after",
                           "2.5", "--screenshot", "1.5:/tmp/a:b.png", "--screenshot", "0:s.png",
                           "--trace", "t.jsonl", "--input", "in.txt", "--data-dir", "d",
                           "--cache-dir", "c", "--showcase", "3:11"});
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.size, (Vec2i{1080, 1920}));
  EXPECT_EQ(o.seed, 42u);
  EXPECT_DOUBLE_EQ(*o.quitAfter, 2.5);
  ASSERT_EQ(o.screenshots.size(), 2u);
  EXPECT_DOUBLE_EQ(o.screenshots[0].time, 1.5);
  EXPECT_EQ(o.screenshots[0].path, "/tmp/a:b.png") << "only the first colon splits";
  EXPECT_EQ(o.screenshots[1].time, 0);
  EXPECT_EQ(o.tracePath, "t.jsonl");
  EXPECT_EQ(o.inputPath, "in.txt");
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.cacheDir, "c");
  ASSERT_TRUE(o.showcase);
  EXPECT_EQ(o.showcase->kind, 3);
  EXPECT_EQ(o.showcase->step, 11);
}

TEST(CommandLine, ServiceOptionsSetTheirValues) {
  const Options o = Parse({"--lang", "ru", "--consent-url", "https://127.0.0.1:9/getconfig/pubvendors",
                           "--ca-file", "ca.pem", "--ads", "nofill", "--analytics"});
  EXPECT_EQ(o.language, "ru");
  EXPECT_EQ(o.consentUrl, "https://127.0.0.1:9/getconfig/pubvendors");
  EXPECT_EQ(o.caFile, "ca.pem");
  EXPECT_FALSE(o.adsFill);
  EXPECT_TRUE(o.analytics);
  EXPECT_TRUE(Parse({"--ads", "fill"}).adsFill);
  EXPECT_EQ(Parse({"--board-url", "https://board.example/glint/"}).boardUrl, "https://board.example/glint")
      << "the paths of the API follow the address";
  EXPECT_EQ(Parse({"--board-url", "http://127.0.0.1:8080"}).boardUrl, "http://127.0.0.1:8080");
}

TEST(CommandLine, PlayerAndRecordingOptionsSetTheirValues) {
  const Options o = Parse({"--autoplay", "--runs", "5", "--autoplay-gates", "12", "--record", "run.rec"});
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.runs, 5);
  EXPECT_EQ(o.autoplayGates, 12);
  EXPECT_EQ(o.recordPath, "run.rec");
  EXPECT_EQ(Parse({"--replay", "run.rec", "--trace", "t.jsonl"}).replayPath, "run.rec");
}

TEST(CommandLine, ReduceMotionIsAFlagThatAReplayTakesToo) {
  EXPECT_TRUE(Parse({"--reduce-motion"}).reduceMotion);
  // It changes only what is drawn and felt, never the run, so a replay may have it.
  const Options o = Parse({"--replay", "run.rec", "--reduce-motion"});
  EXPECT_TRUE(o.reduceMotion);
  EXPECT_EQ(o.replayPath, "run.rec");
}

TEST(CommandLine, NoOptionsIsAWindowedGame) {
  const Options o = Parse({});
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(o.size);
  EXPECT_FALSE(o.seed);
  EXPECT_FALSE(o.quitAfter);
  EXPECT_FALSE(o.showcase);
  EXPECT_TRUE(o.language.empty()) << "the person's own languages";
  EXPECT_TRUE(o.adsFill);
  EXPECT_FALSE(o.analytics);
  EXPECT_FALSE(o.autoplay);
  EXPECT_FALSE(o.reduceMotion);
  EXPECT_TRUE(o.recordPath.empty() && o.replayPath.empty());
}

}  // namespace
}  // namespace glint
