/*
 * Appends integers low byte first and strings behind a variable-length size to one growing buffer.
 */
#include "persistence/NrbfByteWriter.h"

namespace glint::nrbf {

void ByteWriter::Int32(int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<uint8_t>(bits >> shift));
}

void ByteWriter::String(std::string_view text) {
  constexpr uint32_t kLowBits = 0x7F;
  constexpr uint8_t kMoreFollows = 0x80;
  auto length = static_cast<uint32_t>(text.size());
  // Lowest seven bits go first: length 300 becomes 0xAC 0x02, and length 0 skips the loop.
  while (length > kLowBits) {
    Byte(static_cast<uint8_t>((length & kLowBits) | kMoreFollows));
    length >>= 7;
  }
  Byte(static_cast<uint8_t>(length));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

}  // namespace glint::nrbf
