// Recordings: what the recorder keeps of the input, that a replay feeds back the very same
// input frame by frame, and that damaged texts are refused with one line.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/InputRecording.h"

namespace glint {
namespace {

// The frame loop's input of a short session: a press, a drag, a release, the back key, a
// focus loss and regain, a resize, keyboard and controller presses, the wheel and an odd
// frame length.
std::vector<std::pair<HostInput, double>> Session() {
  std::vector<std::pair<HostInput, double>> frames;
  const double frame = 1.0 / 60;
  for (int i = 0; i < 80; ++i) {
    HostInput in;
    in.pointerHeld = i >= 5 && i < 20;
    in.pointerPosition = i < 5 ? Vec2{0, 0} : Vec2{270.25f + (i >= 10 && i < 20 ? 0.1f * static_cast<float>(i) : 0), 900.5f};
    in.backPressed = i == 25;
    in.focusLost = i == 30;
    in.focusGained = i == 33;
    if (i == 35) in.resizeRequest = Vec2i{800, 600};
    in.submitPressed = i == 3;
    in.pauseTogglePressed = i == 22;
    in.controllerRemoved = i == 27;
    in.nav.left = i == 28;
    in.nav.submit = i == 3;
    if (i == 36) in.wheel = {0, -1.5f};
    frames.push_back({in, i == 12 ? 0.0333333 : frame});
  }
  return frames;
}

// Each named text is refused by the reader, with a reason of one line.
void ExpectEachRefusedWithOneLine(const std::vector<std::pair<const char*, std::string>>& texts) {
  for (const auto& [what, text] : texts) {
    Recording out;
    std::string error;
    EXPECT_FALSE(ParseRecording(text, out, error)) << what;
    EXPECT_FALSE(error.empty()) << what;
    EXPECT_EQ(error.find('\n'), std::string::npos) << what << ": " << error;
  }
}

TEST(Recording, ReplayFeedsBackEveryFrameExactly) {
  const auto session = Session();
  InputRecorder recorder({GameVersion(), 42, {540, 960}, "en", true, 2.75f, {}});
  for (std::size_t f = 0; f < session.size(); ++f) recorder.Note(static_cast<long long>(f), session[f].first, session[f].second);
  Recording r = recorder.recording();
  r.frames = static_cast<long long>(session.size());
  Recording back;
  std::string error;
  ASSERT_TRUE(ParseRecording(FormatRecording(r), back, error)) << error;
  EXPECT_EQ(back.header.seed, 42u);
  EXPECT_EQ(back.header.size.x, 540);
  EXPECT_EQ(back.header.language, "en");
  EXPECT_EQ(back.header.density, 2.75f) << "a replay drags as the recorded screen did";
  InputReplay replay(back);
  for (std::size_t f = 0; f < session.size(); ++f) {
    HostInput in;
    double delta = 0;
    replay.Apply(static_cast<long long>(f), in, delta);
    const HostInput& want = session[f].first;
    EXPECT_EQ(in.pointerHeld, want.pointerHeld) << f;
    EXPECT_EQ(in.pointerPosition.x, want.pointerPosition.x) << f;
    EXPECT_EQ(in.pointerPosition.y, want.pointerPosition.y) << f;
    EXPECT_EQ(in.backPressed, want.backPressed) << f;
    EXPECT_EQ(in.focusLost, want.focusLost) << f;
    EXPECT_EQ(in.focusGained, want.focusGained) << f;
    EXPECT_EQ(in.resizeRequest.has_value(), want.resizeRequest.has_value()) << f;
    EXPECT_EQ(in.submitPressed, want.submitPressed) << f;
    EXPECT_EQ(in.pauseTogglePressed, want.pauseTogglePressed) << f;
    EXPECT_EQ(in.controllerRemoved, want.controllerRemoved) << f;
    EXPECT_EQ(in.nav.left, want.nav.left) << f;
    EXPECT_EQ(in.nav.submit, want.nav.submit) << f;
    EXPECT_EQ(in.wheel.y, want.wheel.y) << f;
    EXPECT_EQ(delta, session[f].second) << f;
  }
  EXPECT_TRUE(replay.Finished(static_cast<long long>(session.size())));
  // Only changes are kept: far fewer events than frames.
  EXPECT_LT(back.events.size(), session.size());
}

TEST(Recording, DamagedTextsAreRefusedWithOneLine) {
  InputRecorder recorder({GameVersion(), 7, {540, 960}, "en", true, 1.0f, {}});
  for (std::size_t f = 0; const auto& [in, delta] : Session()) recorder.Note(static_cast<long long>(f++), in, delta);
  Recording r = recorder.recording();
  r.frames = 80;
  const std::string good = FormatRecording(r);
  const std::size_t endLine = good.rfind("end ");
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  const std::vector<std::pair<const char*, std::string>> bad = {
      {"empty", ""},
      {"not a recording", "hello\n"},
      {"no end line", good.substr(0, endLine)},
      {"cut mid-line", good.substr(0, good.size() / 2)},
      {"no newline at the end", good.substr(0, good.size() - 1)},
      {"a changed seed", replaced("seed 7", "seed 8")},
      {"a changed event", replaced("back 25", "back 26")},
      {"a changed checksum", good.substr(0, good.size() - 2) + (good[good.size() - 2] == '0' ? "1\n" : "0\n")},
      {"a changed frame count", replaced("end 80", "end 81")},
      {"end line without checksum", good.substr(0, endLine) + "end 80\n"},
  };
  ExpectEachRefusedWithOneLine(bad);
}

// A recording's text closed with a true end line: the checksum (FNV-1a, 64 bits) computed the
// way the game computes it, as anyone who edits a recording can.
std::string Sealed(const std::string& body, const std::string& frames) {
  const std::string end = "end " + frames;
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : body + end) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char sum[32];
  std::snprintf(sum, sizeof sum, " %016" PRIx64 "\n", h);
  return body + end + sum;
}

std::string Body(const std::string& lines) {
  return "glintrun-recording 1\nversion " + std::string(GameVersion()) + "\nseed 7\n" + lines;
}

TEST(Recording, SealedTextsPassOnlyWithValuesTheGameTakes) {
  const std::string size = "size 540 960\n";
  ASSERT_TRUE([&] {
    Recording r;
    std::string error;
    return ParseRecording(Sealed(Body(size + "lang en\ndelta 0 0x1.1111111111111p-6\nresize 3 64 48\n"), "80"), r, error);
  }()) << "the table's good base";
  const std::string sealed = Sealed(Body(size), "80");
  const std::vector<std::pair<const char*, std::string>> bad = {
      {"a line after the end line", sealed + "pointer 3 1 0 0\n"},
      {"a second end line", sealed + "end 80 0000000000000000\n"},
      {"a word after the checksum", sealed.substr(0, sealed.size() - 1) + " more\n"},
      {"an end frame of 9e18", Sealed(Body(size), "9000000000000000000")},
      {"more frames than a recording holds", Sealed(Body(size), std::to_string(kMaxRecordedFrames + 1))},
      {"size 8193 64", Sealed(Body("size 8193 64\n"), "80")},
      {"size 1 1", Sealed(Body("size 1 1\n"), "80")},
      {"size 100000 100000", Sealed(Body("size 100000 100000\n"), "80")},
      {"size 63 960", Sealed(Body("size 63 960\n"), "80")},
      {"a size with a word after it", Sealed(Body("size 540 960 wide\n"), "80")},
      {"a language that is no code", Sealed(Body(size + "lang ../../etc/passwd\n"), "80")},
      {"a language in capitals", Sealed(Body(size + "lang EN\n"), "80")},
      {"an empty language", Sealed(Body(size + "lang\n"), "80")},
      {"a seed with a word after it", Sealed(Body(size).replace(Body(size).find("seed 7"), 6, "seed 7 8"), "80")},
      {"a resize of nothing", Sealed(Body(size + "resize 3 0 0\n"), "80")},
      {"a resize beyond a script's", Sealed(Body(size + "resize 3 100000 100\n"), "80")},
      {"an endless frame length", Sealed(Body(size + "delta 0 inf\n"), "80")},
      {"a frame length that is no number", Sealed(Body(size + "delta 0 nan\n"), "80")},
      {"a pointer nowhere", Sealed(Body(size + "pointer 2 1 nan 4\n"), "80")},
      {"an event after the last frame", Sealed(Body(size + "back 81\n"), "80")},
      {"a start file the game does not read", Sealed(Body(size + "start ../../.bashrc 41\n"), "80")},
      {"a start file in a folder", Sealed(Body(size + "start data/info.dat 41\n"), "80")},
      {"a start file of odd hex", Sealed(Body(size + "start info.dat 414\n"), "80")},
      {"a start file of no hex", Sealed(Body(size + "start info.dat zz\n"), "80")},
      {"a start file twice", Sealed(Body(size + "start info.dat 41\nstart info.dat 42\n"), "80")},
  };
  ExpectEachRefusedWithOneLine(bad);
  // A damaged start file of a megabyte is named by its line's beginning, not shown whole.
  Recording out;
  std::string error;
  EXPECT_FALSE(ParseRecording(Sealed(Body(size + "start info.dat " + std::string(1 << 20, 'z') + "\n"), "80"), out, error));
  EXPECT_LT(error.size(), 200u) << error.size();
}

TEST(Recording, TheStartFilesComeBackByteForByte) {
  RecordingHeader header{GameVersion(), 3, {540, 960}, "de", false, 1.0f, {}};
  std::vector<std::uint8_t> binary;
  for (int b = 0; b < 256; ++b) binary.push_back(static_cast<std::uint8_t>(b));
  header.startFiles = {{"info.dat", binary}, {"settings.json", {}}, {"leaderboard.json", {'{', '}'}}};
  InputRecorder recorder(header);
  recorder.Note(0, HostInput{}, 1.0 / 60);
  Recording r = recorder.recording();
  r.frames = 1;
  Recording back;
  std::string error;
  ASSERT_TRUE(ParseRecording(FormatRecording(r), back, error)) << error;
  ASSERT_EQ(back.header.startFiles.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back.header.startFiles[i].name, header.startFiles[i].name);
    EXPECT_EQ(back.header.startFiles[i].bytes, header.startFiles[i].bytes) << header.startFiles[i].name;
  }
  EXPECT_EQ(back.header.language, "de");
  EXPECT_FALSE(back.header.adsFill);
}

TEST(Recording, ARunLongerThanARecordingHoldsIsNotWritten) {
  InputRecorder recorder({GameVersion(), 1, {540, 960}, "en", true, 1.0f, {}});
  std::string error;
  const std::string path = ::testing::TempDir() + "/glint-too-long.rec";
  std::remove(path.c_str());
  EXPECT_FALSE(recorder.Save(path, kMaxRecordedFrames + 1, error));
  EXPECT_NE(error.find("frames"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(path)) << "no file written";
}

}  // namespace
}  // namespace glint
