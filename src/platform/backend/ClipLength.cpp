#include "platform/backend/ClipLength.h"

#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <iterator>

namespace glint {
namespace {

constexpr std::size_t kOggPageHeaderSize = 27;
constexpr std::size_t kOggSegmentCountOffset = 26;
constexpr std::size_t kOggGranuleOffset = 6;
constexpr std::size_t kOggSerialOffset = 14;
constexpr std::uint64_t kOggNoGranule = ~std::uint64_t{0};
// Vorbis identification packet: type 1, "vorbis", version (4 bytes), channels (1), rate (4).
constexpr std::string_view kVorbisId = "\x01vorbis";
constexpr std::size_t kVorbisRateOffset = 12;
// Opus head: "OpusHead", version (1), channels (1), pre-skip (2); granules count at 48 kHz.
constexpr std::string_view kOpusId = "OpusHead";
constexpr std::size_t kOpusPreSkipOffset = 10;
constexpr double kOpusGranuleRate = 48000.0;
constexpr int kBitsPerByte = 8;

std::uint64_t ReadLittleEndian(std::string_view bytes, std::size_t offset, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) {
    value = (value << kBitsPerByte) | static_cast<std::uint8_t>(bytes[offset + i]);
  }
  return value;
}

bool WavLength(const std::string& path, double& seconds, std::string& error) {
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &length) == nullptr) {
    error = "cannot read sound " + path + ": " + SDL_GetError();
    return false;
  }
  SDL_FreeWAV(buffer);
  const double bytesPerSecond = static_cast<double>(spec.freq) * spec.channels *
                                (SDL_AUDIO_BITSIZE(spec.format) / kBitsPerByte);
  if (bytesPerSecond <= 0) {
    error = "cannot read sound " + path + ": no sample rate";
    return false;
  }
  seconds = length / bytesPerSecond;
  return true;
}

}  // namespace

bool OggLength(std::string_view bytes, double& seconds, std::string& error) {
  double granuleRate = 0;
  std::uint64_t preSkip = 0;
  std::uint64_t serial = 0;
  std::uint64_t lastGranule = kOggNoGranule;
  std::size_t offset = 0;
  bool first = true;
  while (offset + kOggPageHeaderSize <= bytes.size()) {
    if (bytes.substr(offset, 4) != "OggS") {
      error = "broken Ogg page";
      return false;
    }
    const std::size_t segments = static_cast<std::uint8_t>(bytes[offset + kOggSegmentCountOffset]);
    const std::size_t tableEnd = offset + kOggPageHeaderSize + segments;
    if (tableEnd > bytes.size()) break;
    std::size_t bodySize = 0;
    for (std::size_t i = 0; i < segments; ++i) {
      bodySize += static_cast<std::uint8_t>(bytes[offset + kOggPageHeaderSize + i]);
    }
    const std::string_view body = bytes.substr(tableEnd, bodySize);
    const std::uint64_t pageSerial = ReadLittleEndian(bytes, offset + kOggSerialOffset, 4);
    if (first) {
      serial = pageSerial;
      if (body.substr(0, kVorbisId.size()) == kVorbisId && body.size() >= kVorbisRateOffset + 4) {
        granuleRate = static_cast<double>(ReadLittleEndian(body, kVorbisRateOffset, 4));
      } else if (body.substr(0, kOpusId.size()) == kOpusId &&
                 body.size() >= kOpusPreSkipOffset + 2) {
        granuleRate = kOpusGranuleRate;
        preSkip = ReadLittleEndian(body, kOpusPreSkipOffset, 2);
      }
      first = false;
    }
    const std::uint64_t granule = ReadLittleEndian(bytes, offset + kOggGranuleOffset, 8);
    if (pageSerial == serial && granule != kOggNoGranule) lastGranule = granule;
    offset = tableEnd + bodySize;
  }
  if (granuleRate <= 0) {
    error = "not an Ogg Vorbis or Opus stream";
    return false;
  }
  if (lastGranule == kOggNoGranule) {
    error = "the Ogg stream holds no audio";
    return false;
  }
  seconds = static_cast<double>(lastGranule > preSkip ? lastGranule - preSkip : 0) / granuleRate;
  return true;
}

bool ReadClipLength(const std::string& path, double& seconds, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open sound " + path;
    return false;
  }
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::string_view view(bytes);
  if (view.substr(0, 4) == "RIFF") return WavLength(path, seconds, error);
  if (view.substr(0, 4) == "OggS") {
    if (OggLength(view, seconds, error)) return true;
    error = "cannot read sound " + path + ": " + error;
    return false;
  }
  error = "cannot read sound " + path + ": not a WAV or Ogg file";
  return false;
}

}  // namespace glint
