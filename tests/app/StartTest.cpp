// The start of the program: every wrong option or unusable file is refused before anything is
// written, with one line that shows outside text safely. One table holds every bad start; the
// end-to-end script only checks that the real program turns a refusal into exit code 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/CommandLine.h"
#include "app/StartChecks.h"
#include "app/TemporaryFolder.h"

namespace glint {
namespace {

namespace fs = std::filesystem;

class Start : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    folder_ = TemporaryFolder::Make("glint-start-test-", error);
    ASSERT_TRUE(folder_) << error;
    dir_ = folder_->path();
    Write("file", "not a folder");
    fs::create_directory(dir_ + "/folder");
    Write("good.txt", "1 press\n2 release\n");
    Write("backwards.txt", "1.0 press\n0.5 release\n");
    Write("unknown.txt", "1.0 jump\n");
    Write("escape.txt", "1.0 \x1b[2J\x1b]0;owned\x07\n");
    Write("c1.txt", "1.0 \xc2\x9b" "31m\n");
    Write("ca.pem", "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n");
    Write("notca.pem", "just text\n");
  }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << text;
  }

  /// Parses `args` and checks the start's files; returns the error, empty when it would start.
  std::string Refusal(const std::vector<std::string>& args) {
    Options options;
    std::string error;
    if (!ParseCommandLine(args, options, error)) return error.empty() ? "?" : error;
    StartFiles files;
    if (!CheckStartFiles(options, files, error)) return error.empty() ? "?" : error;
    return {};
  }

  std::unique_ptr<TemporaryFolder> folder_;
  std::string dir_;
};

TEST_F(Start, BadStartsAreRefusedWithOneSafeLine) {
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},
      {"--size"},
      {"--size", "1080"},
      {"--size", "63x100"},
      {"--size", "100x8193"},
      {"--size", "12ax100"},
      {"--size", "wide"},
      {"--seed", "-1"},
      {"--seed", "x"},
      {"--quit-after"},
      {"--quit-after", "0"},
      {"--quit-after", "-2"},
      {"--quit-after", "nan"},
      {"--quit-after", "inf"},
      {"--screenshot", "shot.png"},
      {"--screenshot", ":shot.png"},
      {"--screenshot", "1:"},
      {"--screenshot", "-1:shot.png"},
      {"--quit-after", "1", "--screenshot", "1.5:" + dir_ + "/late.png"},
      {"--screenshot", "0.5:" + dir_ + "/folder"},
      {"--screenshot", "0.5:" + dir_ + "/folder/"},
      {"--screenshot", "0.5:" + dir_ + "/missing/shot.png"},
      {"--showcase", "0:1"},
      {"--showcase", "7:1"},
      {"--showcase", "2:0"},
      {"--showcase", "2"},
      {"--showcase", "1:1", "--demo-scene"},
      {"--data-dir", ""},
      {"--data-dir", dir_ + "/file"},
      {"--data-dir", dir_ + "/file/save"},
      {"--cache-dir", dir_ + "/file"},
      {"--input", dir_ + "/missing.txt"},
      {"--input", dir_ + "/folder"},
      {"--input", dir_ + "/backwards.txt"},
      {"--input", dir_ + "/unknown.txt"},
      {"--input", dir_ + "/escape.txt"},
      {"--input", dir_ + "/c1.txt"},
      {"--bogus\x1b[31m"},
      {"--seed", "\x1b]0;title\x07"},
      {"--lang"},
      {"--lang", "DE"},
      {"--lang", "de_DE"},
      {"--lang", "d"},
      {"--lang", "\x1b[2J"},
      {"--consent-url", "http://127.0.0.1/getconfig/pubvendors"},
      {"--consent-url", "https://"},
      {"--consent-url", "https://a b/"},
      {"--consent-url", "file:///etc/passwd"},
      {"--ca-file"},
      {"--ca-file", ""},
      {"--ca-file", dir_ + "/missing.pem"},
      {"--ca-file", dir_ + "/folder"},
      {"--ca-file", dir_ + "/notca.pem"},
      {"--ads", "maybe"},
      {"--ads"},
      {"--runs", "3"},
      {"--autoplay", "--runs", "0"},
      {"--autoplay", "--runs", "x"},
      {"--autoplay-gates", "5"},
      {"--autoplay", "--autoplay-gates", "0"},
      {"--autoplay", "--showcase", "1:1"},
      {"--autoplay", "--demo-scene"},
      {"--record"},
      {"--record", dir_ + "/folder"},
      {"--record", dir_ + "/missing/run.rec"},
      {"--replay"},
      {"--replay", dir_ + "/missing.rec"},
      {"--replay", dir_ + "/folder"},
      {"--replay", dir_ + "/c1.txt"},
      {"--replay", dir_ + "/c1.txt", "--seed", "1"},
      {"--replay", dir_ + "/c1.txt", "--autoplay"},
      {"--replay", dir_ + "/c1.txt", "--input", dir_ + "/c1.txt"},
  };
  for (const auto& args : bad) {
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    const std::string error = Refusal(args);
    EXPECT_FALSE(error.empty()) << joined;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    for (unsigned char c : error) {
      EXPECT_TRUE(c >= 0x20 && c != 0x7f) << "raw control byte " << int(c) << " in: " << error;
    }
    EXPECT_EQ(error.find("\xc2\x9b"), std::string::npos) << "raw C1 control in: " << error;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 9)
      << "a refused start made nothing";
}

TEST_F(Start, GoodFilesAndFoldersStart) {
  const std::vector<std::vector<std::string>> good = {
      {"--data-dir", dir_ + "/folder"},
      {"--data-dir", dir_ + "/not/yet/made", "--cache-dir", dir_ + "/cache"},
      {"--quit-after", "1", "--screenshot", "1:" + dir_ + "/at-the-end.png"},
      {"--screenshot", "0:" + dir_ + "/folder/shot.png", "--input", dir_ + "/good.txt"},
      {"--input", dir_ + "/good.txt", "--data-dir", "relative-and-missing"},
      {"--ca-file", dir_ + "/ca.pem", "--consent-url", "https://127.0.0.1:8443/getconfig/pubvendors"},
  };
  for (const auto& args : good) EXPECT_EQ(Refusal(args), "") << args[1];

  Options options;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({"--input", dir_ + "/good.txt"}, options, error)) << error;
  StartFiles files;
  ASSERT_TRUE(CheckStartFiles(options, files, error)) << error;
  EXPECT_EQ(files.script.size(), 2u);
  EXPECT_FALSE(fs::exists(dir_ + "/not")) << "checks make no folder";
}

TEST(TemporaryFolderTest, GoesWithEverythingInIt) {
  std::string error;
  auto folder = TemporaryFolder::Make("glint-scratch-test-", error);
  ASSERT_TRUE(folder) << error;
  const std::string path = folder->path();
  ASSERT_TRUE(fs::is_directory(path));
  fs::create_directories(path + "/data/deeper");
  std::ofstream(path + "/data/deeper/info.dat") << "x";
  auto other = TemporaryFolder::Make("glint-scratch-test-", error);
  ASSERT_TRUE(other) << error;
  EXPECT_NE(other->path(), path) << "each run its own";
  folder.reset();
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(fs::is_directory(other->path()));
}

}  // namespace
}  // namespace glint
