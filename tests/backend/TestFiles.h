#pragma once
// Shared helpers of the back-end tests: a fresh folder per test, a WAV writer, options.
#include <filesystem>
#include <string>

#include "platform/backend/Backend.h"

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

/// Back-end options for a surface of `size` pixels.
inline BackendOptions SizedOptions(Vec2i size) {
  BackendOptions options;
  options.size = size;
  options.title = "backend test";
  return options;
}

/// Writes a silent 16-bit mono PCM WAV file of `seconds` at `sampleRate`.
void WriteSilentWav(const std::string& path, double seconds, int sampleRate);

}  // namespace glint::test
