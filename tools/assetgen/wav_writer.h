// 16-bit PCM WAV output.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Writes mono samples in -1..1 (clamped) as a 16-bit PCM WAV file at `sampleRate`, creating
// parent folders. Returns false when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate);

}  // namespace assetgen
