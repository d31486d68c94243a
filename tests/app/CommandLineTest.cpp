// The command line: what good options set, and that every bad one is refused with a message.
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

TEST(CommandLine, NoOptionsIsAWindowedGame) {
  const Options o = Parse({});
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(o.size);
  EXPECT_FALSE(o.seed);
  EXPECT_FALSE(o.quitAfter);
  EXPECT_FALSE(o.showcase);
}

TEST(CommandLine, BadOptionsAreRefusedWithAMessage) {
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},
      {"--size"},
      {"--size", "1080"},
      {"--size", "63x100"},
      {"--size", "100x8193"},
      {"--size", "12ax100"},
      {"--seed", "-1"},
      {"--seed", "x"},
      {"--quit-after", "0"},
      {"--quit-after", "-2"},
      {"--quit-after", "nan"},
      {"--quit-after", "inf"},
      {"--screenshot", "shot.png"},
      {"--screenshot", ":shot.png"},
      {"--screenshot", "1:"},
      {"--screenshot", "-1:shot.png"},
      {"--showcase", "0:1"},
      {"--showcase", "7:1"},
      {"--showcase", "2:0"},
      {"--showcase", "2"},
      {"--data-dir", ""},
      {"--showcase", "1:1", "--demo-scene"},
  };
  for (const auto& args : bad) {
    Options o;
    std::string error;
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    EXPECT_FALSE(ParseCommandLine(args, o, error)) << joined;
    EXPECT_FALSE(error.empty()) << joined;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
  }
}

}  // namespace
}  // namespace glint
