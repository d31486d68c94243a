#pragma once
// Appends the wire forms of the stream's basic values: little-endian integers and
// length-prefixed UTF-8 strings.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "persistence/NrbfFormat.h"

namespace glint::nrbf {

class ByteWriter {
 public:
  ByteWriter() = default;
  /// Writes into `storage`, emptied first but keeping its capacity.
  explicit ByteWriter(std::vector<uint8_t>&& storage) : bytes_(std::move(storage)) { bytes_.clear(); }

  void Byte(uint8_t value) { bytes_.push_back(value); }
  void Bool(bool value) { Byte(value ? 1 : 0); }
  void Int32(int32_t value);
  void Record(RecordType type) { Byte(static_cast<uint8_t>(type)); }
  void Binary(BinaryType type) { Byte(static_cast<uint8_t>(type)); }
  void Primitive(PrimitiveType type) { Byte(static_cast<uint8_t>(type)); }
  /// Length as a 7-bit variable-length integer, then the bytes as they are.
  void String(std::string_view text);

  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }
  void Reserve(std::size_t size) { bytes_.reserve(size); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace glint::nrbf
