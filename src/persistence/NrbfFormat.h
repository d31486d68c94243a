#pragma once
// Numeric codes of the binary object-graph stream (MS-NRBF): record kinds, member kinds
// and primitive kinds, as they appear on the wire.
#include <cstdint>
#include <optional>

namespace glint::nrbf {

enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};
inline constexpr uint8_t kLastBinaryType = 7;

enum class PrimitiveType : uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

enum class BinaryArrayType : uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};
inline constexpr uint8_t kLastBinaryArrayType = 5;

/// Stream header values every reader of this format expects.
inline constexpr int32_t kHeaderId = -1;
inline constexpr int32_t kMajorVersion = 1;
inline constexpr int32_t kMinorVersion = 0;

/// Byte size of a fixed-size primitive value, or nothing for Char (1 to 4 bytes of UTF-8),
/// Decimal (a length-prefixed string) and the kinds that never stand as a raw value.
inline std::optional<uint32_t> FixedPrimitiveSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    default:
      return std::nullopt;
  }
}

/// True for the primitive kinds that may stand as a raw value (not Null, not String, no gaps).
inline bool IsValuePrimitive(uint8_t code) {
  return (code >= 1 && code <= 16) && code != 4;
}

}  // namespace glint::nrbf
