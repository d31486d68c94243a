// The start of the program: every wrong option or unusable file is refused before anything is
// written, with one line that shows outside text safely. One table holds every bad start; the
// end-to-end script only checks that the real program turns a refusal into exit code 2.
#include <gtest/gtest.h>

#include <unistd.h>  // link

#include <filesystem>
#include <fstream>
#include <map>

#include "app/CommandLine.h"
#include "app/InputRecording.h"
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
    // A data folder with a save and settings, reached also through a link, a hard link and
    // a link to a file it does not hold yet; a folder of assets; a good recording.
    fs::create_directory(dir_ + "/data");
    Write("data/info.dat", "a player's record");
    Write("data/settings.json", "{}\n");
    fs::create_symlink(dir_ + "/data/info.dat", dir_ + "/save-link");
    ::link((dir_ + "/data/info.dat").c_str(), (dir_ + "/save-hard").c_str());
    fs::create_symlink("data/leaderboard.json", dir_ + "/board-link");
    fs::create_directory(dir_ + "/assets");
    Write("assets/sprites.json", "{}\n");
    Recording recording;
    recording.header = {GameVersion(), 1, {540, 960}, "en", true, 1.0f, {}};
    recording.frames = 10;
    Write("run.rec", FormatRecording(recording));
    // An input script larger than any the game reads, made without writing its bytes.
    Write("huge.txt", "1 press\n");
    fs::resize_file(dir_ + "/huge.txt", kMaxInputScriptBytes + 1);
  }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << text;
  }

  /// Parses `args` and checks the start's files and its outputs against what it reads (in
  /// the data folder named, else in data/); returns the error, empty when it would start.
  std::string Refusal(const std::vector<std::string>& args) {
    Options options;
    std::string error;
    if (!ParseCommandLine(args, options, error)) return error.empty() ? "?" : error;
    StartFiles files;
    if (!CheckStartFiles(options, files, error)) return error.empty() ? "?" : error;
    const GameFolders folders{options.dataDir.empty() ? dir_ + "/data" : options.dataDir,
                              options.cacheDir.empty() ? dir_ + "/cache" : options.cacheDir, dir_ + "/assets",
                              {"screenshot.jpg"}};
    if (!CheckOutputsReadNothing(options, folders, error)) return error.empty() ? "?" : error;
    return {};
  }

  /// Every name in the folder, with each file's contents: what a refused start must leave.
  std::map<std::string, std::string> Contents() const {
    std::map<std::string, std::string> seen;
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      std::string text;
      if (entry.is_symlink()) {
        text = "-> " + fs::read_symlink(entry.path()).string();
      } else if (entry.is_regular_file() && entry.file_size() > kMaxInputScriptBytes) {
        text = "size " + std::to_string(entry.file_size());  // the huge script, by its size
      } else if (entry.is_regular_file()) {
        std::ifstream in(entry.path(), std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
      }
      seen[entry.path().string()] = text;
    }
    return seen;
  }

  std::unique_ptr<TemporaryFolder> folder_;
  std::string dir_;
};

TEST_F(Start, BadStartsAreRefusedWithOneSafeLine) {
  const auto before = Contents();
  const std::string longName(300, 'n');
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
      {"--board-url"},
      {"--board-url", "http://board.example"},
      {"--board-url", "http://127.0.0.1.evil.example"},
      {"--board-url", "https://board.example/?token=1"},
      {"--board-url", "https://board.example", "--replay", dir_ + "/c1.txt"},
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
      // Empty values, and options where a value belongs.
      {"--trace", ""},
      {"--input", ""},
      {"--record", ""},
      {"--replay", ""},
      {"--screenshot", ""},
      {"--cache-dir", ""},
      {"--data-dir", "--headless"},
      {"--trace", "--headless"},
      {"--input", "-h"},
      {"--lang", "--headless"},
      // Input scripts that are no file of text: a device that never ends, one too large.
      {"--input", "/dev/zero"},
      {"--input", dir_ + "/huge.txt"},
      // Files to write that could not be made at their time.
      {"--record", dir_ + "/" + longName + ".rec"},
      {"--screenshot", "1:" + dir_ + "/" + longName + ".png"},
      {"--screenshot", "1:/proc/shot.png"},
      {"--record", "/proc/run.rec"},
      {"--record", "/dev/null"},
      {"--trace", dir_ + "/" + longName + ".jsonl"},
      // Outputs that name a file the game reads, however it is named.
      {"--trace", dir_ + "/good.txt", "--input", dir_ + "/good.txt"},
      {"--record", dir_ + "/good.txt", "--input", dir_ + "/good.txt"},
      {"--screenshot", "0:" + dir_ + "/good.txt", "--input", dir_ + "/./good.txt"},
      {"--trace", dir_ + "/run.rec", "--replay", dir_ + "/run.rec"},
      {"--trace", dir_ + "/folder/../run.rec", "--replay", dir_ + "/run.rec"},
      {"--trace", dir_ + "/ca.pem", "--ca-file", dir_ + "/ca.pem"},
      {"--trace", dir_ + "/data/info.dat", "--data-dir", dir_ + "/data"},
      {"--trace", dir_ + "/save-link", "--data-dir", dir_ + "/data"},
      {"--trace", dir_ + "/save-hard", "--data-dir", dir_ + "/data"},
      {"--screenshot", "1:" + dir_ + "/data/settings.json", "--data-dir", dir_ + "/data"},
      {"--trace", dir_ + "/board-link", "--data-dir", dir_ + "/data"},
      {"--trace", dir_ + "/folder/info.dat", "--data-dir", dir_ + "/folder"},
      {"--trace", dir_ + "/folder/analytics.jsonl", "--data-dir", dir_ + "/folder"},
      {"--trace", dir_ + "/folder/board.json", "--data-dir", dir_ + "/folder"},
      {"--record", dir_ + "/folder/screenshot.jpg", "--cache-dir", dir_ + "/folder"},
      {"--trace", dir_ + "/data/info.dat"},
      {"--trace", dir_ + "/assets/sprites.json"},
      {"--screenshot", "1:" + dir_ + "/assets/new.png"},
      // A replay plays from its own start, never over a folder that holds a save.
      {"--replay", dir_ + "/run.rec", "--data-dir", dir_ + "/data"},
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
  EXPECT_EQ(Contents(), before) << "a refused start made, changed or removed nothing";
}

TEST_F(Start, GoodFilesAndFoldersStart) {
  const std::vector<std::vector<std::string>> good = {
      {"--data-dir", dir_ + "/folder"},
      {"--data-dir", dir_ + "/not/yet/made", "--cache-dir", dir_ + "/cache"},
      {"--quit-after", "1", "--screenshot", "1:" + dir_ + "/at-the-end.png"},
      {"--screenshot", "0:" + dir_ + "/folder/shot.png", "--input", dir_ + "/good.txt"},
      {"--input", dir_ + "/good.txt", "--data-dir", "relative-and-missing"},
      {"--ca-file", dir_ + "/ca.pem", "--consent-url", "https://127.0.0.1:8443/getconfig/pubvendors"},
      {"--trace", dir_ + "/folder/trace.jsonl", "--record", dir_ + "/folder/run.rec", "--data-dir", dir_ + "/data"},
      {"--trace", "/dev/null", "--input", dir_ + "/good.txt"},
      {"--replay", dir_ + "/run.rec", "--data-dir", dir_ + "/folder", "--trace", dir_ + "/replayed.jsonl"},
      {"--replay", dir_ + "/run.rec", "--data-dir", dir_ + "/new-folder"},
      {"--input", dir_ + "/-odd-name.txt"},
  };
  Write("-odd-name.txt", "1 press\n");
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
