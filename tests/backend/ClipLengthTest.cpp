// Reading a clip's play time without a sound device.
#include <gtest/gtest.h>

#include <fstream>

#include "TestFiles.h"
#include "platform/backend/ClipLength.h"

namespace glint {
namespace {

TEST(ClipLength, WavLengthComesFromItsSamples) {
  test::ScratchFolder folder;
  const std::string path = folder.File("clip.wav");
  test::WriteSilentWav(path, 1.25, 22050);
  double seconds = 0;
  std::string error;
  ASSERT_TRUE(ReadClipLength(path, seconds, error)) << error;
  EXPECT_NEAR(seconds, 1.25, 1e-4);
}

TEST(ClipLength, OggVorbisLengthComesFromTheLastPage) {
  double seconds = 0;
  std::string error;
  ASSERT_TRUE(ReadClipLength(GLINT_TEST_DATA "/tone-half-second.ogg", seconds, error)) << error;
  EXPECT_NEAR(seconds, 0.5, 1e-3);
}

TEST(ClipLength, FilesThatAreNotSoundAreRefused) {
  test::ScratchFolder folder;
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"text.wav", "hello, not a sound"},
      {"empty.ogg", ""},
      {"truncated.wav", std::string("RIFF\x10\0\0\0WAVE", 12)},
      // A format but no samples, and samples without a format.
      {"no-data.wav", std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x44\xac\0\0\x88\x58\x01\0\x02\0\x10\0", 36)},
      {"no-format.wav", std::string("RIFF\x0c\0\0\0WAVEdata\x04\0\0\0\0\0\0\0", 24)},
      {"header-only.ogg", std::string("OggS\0", 5)},
  };
  for (const Case& c : cases) {
    const std::string path = folder.File(c.name);
    std::ofstream(path, std::ios::binary) << c.bytes;
    double seconds = 0;
    std::string error;
    EXPECT_FALSE(ReadClipLength(path, seconds, error)) << c.name;
    EXPECT_NE(error.find(path), std::string::npos) << c.name << ": " << error;
  }
  double seconds = 0;
  std::string error;
  EXPECT_FALSE(ReadClipLength(folder.File("absent.wav"), seconds, error));
}

}  // namespace
}  // namespace glint
