#pragma once
// Scratch files for the back-end tests: a fresh folder per test and a WAV writer.
#include <filesystem>
#include <string>

namespace glint::test {

/// A new empty folder under the system's temporary folder, removed when the object goes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

/// Writes a silent 16-bit mono PCM WAV file of `seconds` at `sampleRate`.
void WriteSilentWav(const std::string& path, double seconds, int sampleRate);

}  // namespace glint::test
