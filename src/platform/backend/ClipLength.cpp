/*
 * Works out a sound's play time by walking its container in memory. ReadClipLength loads the whole
 * file, picks the WAV or Ogg parser by the first four bytes and puts the path in front of the
 * parser's error. WAV length comes from the data size and the frame size and rate; Ogg length
 * comes from the last granule position of the first page's stream. No samples are decoded, and
 * seconds is written only on success.
 */
#include "platform/backend/ClipLength.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>

namespace glint {
namespace {

constexpr std::size_t kOggPageHeaderSize = 27;
constexpr std::size_t kOggSegmentCountOffset = 26;
constexpr std::size_t kOggGranuleOffset = 6;
constexpr std::size_t kOggSerialOffset = 14;
// All 64 bits set marks a page on which no packet ends, so it carries no position.
constexpr std::uint64_t kOggNoGranule = ~std::uint64_t{0};
// Vorbis identification packet: type 1, "vorbis", version (4 bytes), channels (1), rate (4).
constexpr std::string_view kVorbisId = "\x01vorbis";
constexpr std::size_t kVorbisRateOffset = 12;
// Opus head: "OpusHead", version (1), channels (1), pre-skip (2); granules count at 48 kHz.
constexpr std::string_view kOpusId = "OpusHead";
constexpr std::size_t kOpusPreSkipOffset = 10;
constexpr double kOpusGranuleRate = 48000.0;
constexpr int kBitsPerByte = 8;

// The caller must have checked that offset + count lies within the bytes. Starting from the last
// byte puts the most significant one on top: 44 AC 00 00 gives 0xAC44, which is 44100.
std::uint64_t ReadLittleEndian(std::string_view bytes, std::size_t offset, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) {
    // The cast matters where char is signed: a byte of 0x80 or more would otherwise sign-extend
    // and overwrite the higher bits.
    value = (value << kBitsPerByte) | static_cast<std::uint8_t>(bytes[offset + i]);
  }
  return value;
}

// RIFF WAVE: the "fmt " chunk gives the sample rate and the bytes of one frame (all channels),
// the "data" chunk the samples; chunks are padded to an even size. A data chunk that claims
// more than the file holds (a stream that was never closed) counts what is there.
constexpr std::size_t kRiffHeaderSize = 12;
constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::size_t kFmtRateOffset = 4;
constexpr std::size_t kFmtBlockAlignOffset = 12;
constexpr std::size_t kFmtMinimumSize = 16;

bool WavLength(std::string_view bytes, double& seconds, std::string& error) {
  if (bytes.size() < kRiffHeaderSize || bytes.substr(8, 4) != "WAVE") {
    error = "not a WAVE file";
    return false;
  }
  std::uint64_t rate = 0, blockAlign = 0;
  // Tells a missing data chunk, which is an error, from an empty one, which gives 0 seconds.
  std::optional<std::uint64_t> dataSize;
  std::size_t offset = kRiffHeaderSize;
  while (offset + kChunkHeaderSize <= bytes.size()) {
    const std::string_view id = bytes.substr(offset, 4);
    const std::uint64_t size = ReadLittleEndian(bytes, offset + 4, 4);
    const std::size_t body = offset + kChunkHeaderSize;
    // The loop condition guarantees body is within the bytes, so this subtraction cannot wrap.
    const std::uint64_t present = std::min<std::uint64_t>(size, bytes.size() - body);
    if (id == "fmt " && present >= kFmtMinimumSize) {
      rate = ReadLittleEndian(bytes, body + kFmtRateOffset, 4);
      blockAlign = ReadLittleEndian(bytes, body + kFmtBlockAlignOffset, 2);
    } else if (id == "data") {
      dataSize = present;
    }
    // An odd size is followed by one pad byte: a chunk of 5 bytes moves on by 6 after its header.
    // Unknown chunks are stepped over the same way.
    offset = body + static_cast<std::size_t>(present) + (size & 1);
  }
  if (rate == 0 || blockAlign == 0) {
    error = "no sample format";
    return false;
  }
  if (!dataSize) {
    error = "no samples";
    return false;
  }
  // Integer division drops a partial last frame. With 176400 data bytes, 4 bytes per frame and a
  // rate of 44100, this is 44100 frames, or 1 second.
  seconds = static_cast<double>(*dataSize / blockAlign) / static_cast<double>(rate);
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
    // A segment table cut off by the end of the data ends the walk; going on would read past the
    // end, and substr throws when its start lies beyond it.
    if (tableEnd > bytes.size()) break;
    std::size_t bodySize = 0;
    for (std::size_t i = 0; i < segments; ++i) {
      // The body size is the sum of the table's bytes: 255, 255 and 10 make 520.
      bodySize += static_cast<std::uint8_t>(bytes[offset + kOggPageHeaderSize + i]);
    }
    const std::string_view body = bytes.substr(tableEnd, bodySize);
    const std::uint64_t pageSerial = ReadLittleEndian(bytes, offset + kOggSerialOffset, 4);
    // Only the first page is checked for a codec header, and its serial picks the stream to be
    // timed. An unknown codec leaves granuleRate at 0, which is reported after the loop.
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
    // Pages of other streams are skipped, as their positions say nothing about this one. Each
    // later position replaces the earlier, so the last page wins.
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
  // Pre-skip stays 0 for Vorbis. An Opus stream ending at 48312 with a pre-skip of 312 lasts 48000
  // / 48000 = 1 second. The comparison keeps the unsigned subtraction from wrapping when the
  // stream is shorter than its pre-skip.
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
  if (view.substr(0, 4) == "RIFF") {
    if (WavLength(view, seconds, error)) return true;
    error = "cannot read sound " + path + ": " + error;
    return false;
  }
  if (view.substr(0, 4) == "OggS") {
    if (OggLength(view, seconds, error)) return true;
    error = "cannot read sound " + path + ": " + error;
    return false;
  }
  error = "cannot read sound " + path + ": not a WAV or Ogg file";
  return false;
}

}  // namespace glint
