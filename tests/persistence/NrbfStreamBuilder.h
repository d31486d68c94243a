/*
 * Chained calls on one stream object append encoded values and records to a byte vector, which the
 * tests compare with encoder output or feed to the decoder. Member descriptions drive the class
 * records: their names and type information are written from one list, and the caller then appends
 * the values in that same order. Nothing checks that ids are unique, that counts match what
 * follows or that a record is complete, so broken streams can be built with the same calls. The
 * constants and member lists at the end give the class names and layouts that the tests share.
 */
#pragma once
// Hand assembly of binary object-graph streams, one record at a time, the way any writer of
// the format lays them out. Kept apart from the game's writer on purpose: the codes, the
// integer and string encodings are spelled out here again so the two check each other.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nrbf_test {

// Record codes.
inline constexpr uint8_t kHeader = 0, kClassWithId = 1, kSystemClassWithMembers = 2,
                         kClassWithMembers = 3, kSystemClassWithMembersAndTypes = 4,
                         kClassWithMembersAndTypes = 5, kBinaryObjectString = 6, kBinaryArray = 7,
                         kMemberPrimitiveTyped = 8, kMemberReference = 9, kObjectNull = 10,
                         kMessageEnd = 11, kBinaryLibrary = 12, kObjectNullMultiple256 = 13,
                         kObjectNullMultiple = 14, kArraySinglePrimitive = 15,
                         kArraySingleObject = 16, kArraySingleString = 17;
// Member kinds.
inline constexpr uint8_t kPrimitive = 0, kString = 1, kObject = 2, kSystemClass = 3, kClass = 4,
                         kObjectArray = 5, kStringArray = 6, kPrimitiveArray = 7;
// Primitive kinds.
inline constexpr uint8_t kBoolean = 1, kByte = 2, kChar = 3, kDecimal = 5, kDouble = 6, kInt16 = 7,
                         kInt32 = 8, kInt64 = 9, kSByte = 10, kSingle = 11, kTimeSpan = 12,
                         kDateTime = 13, kUInt16 = 14, kUInt32 = 15, kUInt64 = 16;
// Array shapes.
inline constexpr uint8_t kShapeSingle = 0, kShapeJagged = 1, kShapeRectangular = 2,
                         kShapeSingleOffset = 3;

/// One member of a class record with its declared kind and the extra type information
/// that kind carries.
struct Member {
  std::string name;
  // Decides which of the fields below reach the stream; those the kind does not use are ignored.
  uint8_t kind = kObject;
  uint8_t primitive = 0;     // kPrimitive, kPrimitiveArray
  std::string className;     // kSystemClass, kClass
  int32_t libraryId = 0;     // kClass
};

inline Member PrimitiveMember(std::string name, uint8_t primitive) {
  return {std::move(name), kPrimitive, primitive, {}, 0};
}
inline Member PrimitiveArrayMember(std::string name, uint8_t primitive) {
  return {std::move(name), kPrimitiveArray, primitive, {}, 0};
}
inline Member SystemClassMember(std::string name, std::string className) {
  return {std::move(name), kSystemClass, 0, std::move(className), 0};
}
inline Member ClassMember(std::string name, std::string className, int32_t libraryId) {
  return {std::move(name), kClass, 0, std::move(className), libraryId};
}
// Suits kinds without extra type information, and layouts written without types, where the kind
// never reaches the stream and just the name counts.
inline Member KindMember(std::string name, uint8_t kind) { return {std::move(name), kind, 0, {}, 0}; }

// Each call appends at the end and returns the stream itself, so the order of calls is the order
// of bytes.
class Stream {
 public:
  // Basic values.
  Stream& Byte(uint8_t value) {
    bytes.push_back(value);
    return *this;
  }
  Stream& Bool(bool value) { return Byte(value ? 1 : 0); }
  Stream& Int32(int32_t value) { return Raw(static_cast<uint32_t>(value), 4); }
  // Lowest byte first, so Int32(1) gives 01 00 00 00 and Int32(-1) gives four 0xFF bytes. The size
  // may be at most 8, as a wider shift of a 64-bit value is undefined.
  Stream& Raw(uint64_t value, int size) {
    for (int i = 0; i < size; ++i) Byte(static_cast<uint8_t>(value >> (8 * i)));
    return *this;
  }
  /// Length-prefixed string: 7 bits of length per byte, high bit set while more follow.
  Stream& Str(std::string_view text) {
    // The length counts bytes, not characters.
    auto length = static_cast<uint32_t>(text.size());
    // The body runs at least once, so an empty string still writes a length byte of 0. A length of
    // 200 leaves 72 in the low seven bits and 1 above them, which gives 0xC8 and then 0x01.
    do {
      uint8_t low = length & 0x7F;
      length >>= 7;
      Byte(length ? (low | 0x80) : low);
    } while (length);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }

  // Records.
  Stream& Header(int32_t rootId = 1, int32_t major = 1, int32_t minor = 0) {
    // 17 bytes in all: the code and four integers. The root id names the object to start from,
    // which need not be the first one in the stream.
    return Byte(kHeader).Int32(rootId).Int32(-1).Int32(major).Int32(minor);
  }
  Stream& Library(int32_t id, std::string_view name) { return Byte(kBinaryLibrary).Int32(id).Str(name); }
  // The values are not part of this call. The caller appends them next, one per member in list
  // order: raw for primitive members, as records of their own for the other kinds.
  Stream& ClassWithMembersAndTypes(int32_t id, std::string_view name, const std::vector<Member>& members,
                                   int32_t libraryId) {
    Byte(kClassWithMembersAndTypes);
    ClassInfo(id, name, members);
    MemberTypes(members);
    return Int32(libraryId);
  }
  // Same as above without the closing library id.
  Stream& SystemClassWithMembersAndTypes(int32_t id, std::string_view name,
                                         const std::vector<Member>& members) {
    Byte(kSystemClassWithMembersAndTypes);
    ClassInfo(id, name, members);
    return MemberTypes(members);
  }
  // Without member types a reader cannot know how wide a raw value is, so even numbers must follow
  // as typed records such as TypedInt32.
  Stream& ClassWithMembers(int32_t id, std::string_view name, const std::vector<Member>& members,
                           int32_t libraryId) {
    Byte(kClassWithMembers);
    ClassInfo(id, name, members);
    return Int32(libraryId);
  }
  Stream& SystemClassWithMembers(int32_t id, std::string_view name, const std::vector<Member>& members) {
    Byte(kSystemClassWithMembers);
    return ClassInfo(id, name, members);
  }
  // Takes names and types from the earlier class record whose object id is layoutId. The values
  // follow in that record's member order.
  Stream& ClassWithId(int32_t id, int32_t layoutId) { return Byte(kClassWithId).Int32(id).Int32(layoutId); }
  Stream& Null() { return Byte(kObjectNull); }
  // One record stands for count consecutive members or array slots. A count of zero is written as
  // given.
  Stream& NullMultiple256(uint8_t count) { return Byte(kObjectNullMultiple256).Byte(count); }
  Stream& NullMultiple(int32_t count) { return Byte(kObjectNullMultiple).Int32(count); }
  // The target may stand before or after the reference.
  Stream& Ref(int32_t id) { return Byte(kMemberReference).Int32(id); }
  // The value carries its own type: TypedInt32(5) gives 08 08 05 00 00 00.
  Stream& TypedInt32(int32_t value) { return Byte(kMemberPrimitiveTyped).Byte(kInt32).Int32(value); }
  Stream& TypedBool(bool value) { return Byte(kMemberPrimitiveTyped).Byte(kBoolean).Bool(value); }
  Stream& StringObject(int32_t id, std::string_view text) {
    return Byte(kBinaryObjectString).Int32(id).Str(text);
  }
  /// Header of a one-dimensional array of class-typed elements; the elements follow.
  Stream& SystemClassArray(int32_t id, int32_t length, std::string_view elementClass) {
    // After the shape come the number of dimensions, here 1, and one length for it. The length
    // counts slots, so a run of nulls uses up as many of them as it covers.
    return Byte(kBinaryArray).Int32(id).Byte(kShapeSingle).Int32(1).Int32(length).Byte(kSystemClass).Str(
        elementClass);
  }
  // The elements follow raw, without a record code each.
  Stream& ArraySinglePrimitive(int32_t id, int32_t length, uint8_t primitive) {
    return Byte(kArraySinglePrimitive).Int32(id).Int32(length).Byte(primitive);
  }
  Stream& ArraySingleObject(int32_t id, int32_t length) {
    return Byte(kArraySingleObject).Int32(id).Int32(length);
  }
  Stream& ArraySingleString(int32_t id, int32_t length) {
    return Byte(kArraySingleString).Int32(id).Int32(length);
  }
  Stream& MessageEnd() { return Byte(kMessageEnd); }

  // Ids are copied unchanged, so both parts must already use different ones. The other stream must
  // not be this one, since a vector cannot insert a range of its own elements.
  Stream& Append(const Stream& other) {
    bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
    return *this;
  }

  std::vector<uint8_t> bytes;

 private:
  Stream& ClassInfo(int32_t id, std::string_view name, const std::vector<Member>& members) {
    // The count comes from the list itself, so it always agrees with the names that follow.
    Int32(id).Str(name).Int32(static_cast<int32_t>(members.size()));
    for (const auto& member : members) Str(member.name);
    return *this;
  }
  Stream& MemberTypes(const std::vector<Member>& members) {
    // Two passes, because all the kind bytes come first and all the extra information after them.
    // PairMembers(2) gives kinds 0 and 4, then 8 for the key's Int32, then the class name and
    // library id 2 for the value.
    for (const auto& member : members) Byte(member.kind);
    for (const auto& member : members) {
      switch (member.kind) {
        case kPrimitive:
        case kPrimitiveArray:
          Byte(member.primitive);
          break;
        case kSystemClass:
          Str(member.className);
          break;
        case kClass:
          Str(member.className).Int32(member.libraryId);
          break;
        // Strings, plain objects, object arrays and string arrays have no extra information; their
        // kind byte says it all.
        default:
          break;
      }
    }
    return *this;
  }
};

// Names as the .NET runtime gives them to the record's types.
inline const std::string kInt32Name =
    "System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline const std::string kGameLibrary = "GlintRun, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline const std::string kThemeDataName = "PlayerData+PlayerThemeData";
// Each type argument sits in its own brackets because the qualified names contain commas
// themselves. The strings used here must stay defined above this one, as they are initialised in
// order.
inline const std::string kMapName = "System.Collections.Generic.Dictionary`2[[" + kInt32Name + "],[" +
                                    kThemeDataName + ", " + kGameLibrary + "]]";
inline const std::string kComparerName =
    "System.Collections.Generic.GenericEqualityComparer`1[[" + kInt32Name + "]]";
inline const std::string kPairName = "System.Collections.Generic.KeyValuePair`2[[" + kInt32Name + "],[" +
                                     kThemeDataName + ", " + kGameLibrary + "]]";
inline const std::string kPairArrayName = kPairName + "[]";

/// The root record's layout as the game declares it.
inline std::vector<Member> PlayerDataMembers() {
  // The tests append root values in this order: score, credits, theme array, item, map. A change
  // here shifts the meaning of all those value lines.
  return {PrimitiveMember("bestScore", kInt32), PrimitiveMember("currentCredits", kInt32),
          PrimitiveArrayMember("unlockedThemes", kBoolean), PrimitiveMember("currentItem", kInt32),
          SystemClassMember("playerUnlockedThemes", kMapName)};
}
// KeyValuePairs has to stay last: the test for an empty map removes it with pop_back.
inline std::vector<Member> MapMembers() {
  return {PrimitiveMember("Version", kInt32), SystemClassMember("Comparer", kComparerName),
          PrimitiveMember("HashSize", kInt32), SystemClassMember("KeyValuePairs", kPairArrayName)};
}
// The library id is written into the value's type information and should be the id that the
// stream's Library record declares.
inline std::vector<Member> PairMembers(int32_t libraryId) {
  return {PrimitiveMember("key", kInt32), ClassMember("value", kThemeDataName, libraryId)};
}
inline std::vector<Member> ThemeDataMembers() { return {PrimitiveMember("isUnlocked", kBoolean)}; }

}  // namespace nrbf_test
