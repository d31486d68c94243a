#pragma once
// Shared helpers of the back-end tests: a fresh folder per test, a WAV writer, options.
#include <string>

#include "ScratchFolder.h"
#include "platform/backend/Backend.h"

namespace glint::test {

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
