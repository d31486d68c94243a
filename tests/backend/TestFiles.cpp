#include "TestFiles.h"

#include <cstdint>
#include <fstream>

namespace glint::test {
namespace {

void Put(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

void WriteSilentWav(const std::string& path, double seconds, int sampleRate) {
  const std::uint32_t bytesPerSample = 2;
  const auto frames = static_cast<std::uint32_t>(seconds * sampleRate);
  const std::uint32_t dataBytes = frames * bytesPerSample;
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  Put(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);  // fmt chunk size
  Put(out, 1, 2);   // PCM
  Put(out, 1, 2);   // mono
  Put(out, static_cast<std::uint32_t>(sampleRate), 4);
  Put(out, static_cast<std::uint32_t>(sampleRate) * bytesPerSample, 4);
  Put(out, bytesPerSample, 2);
  Put(out, 16, 2);  // bits per sample
  out.write("data", 4);
  Put(out, dataBytes, 4);
  for (std::uint32_t i = 0; i < dataBytes; ++i) out.put(0);
}

}  // namespace glint::test
