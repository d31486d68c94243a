// Writes the record graph in the save file's layout: the root class with typed members, the
// map as an ISerializable system class, its comparer, then the pair array whose elements are
// written inline, the second and later pairs reusing the first pair's layout by id.
#include <array>

#include "persistence/NrbfByteWriter.h"
#include "persistence/PlayerDataCodec.h"
#include "persistence/SaveFileTypeNames.h"

namespace glint {
namespace {

using nrbf::BinaryArrayType;
using nrbf::BinaryType;
using nrbf::ByteWriter;
using nrbf::PrimitiveType;
using nrbf::RecordType;
namespace names = savefile;

// Ids tie the records together: references name them, so each must be distinct. 1 to 5 are fixed,
// and objects written inside the pair array count up from 6.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kMapId = 3;
constexpr int32_t kComparerId = 4;
constexpr int32_t kPairArrayId = 5;
constexpr int32_t kFirstInlineId = 6;
constexpr int32_t kSingleRank = 1;
// Room for the names and fixed records of a small record; avoids regrowth while encoding.
constexpr std::size_t kTypicalStreamBytes = 1024;

// Bucket count of a hash map grown one insertion at a time from empty: starts at 3 and
// moves to the first prime at or above twice the old count when full. A map that never
// held an entry has no buckets.
int32_t BucketCountFor(std::size_t entries) {
  if (entries == 0) return 0;
  auto isPrime = [](int64_t n) {
    if (n % 2 == 0) return n == 2;
    for (int64_t d = 3; d * d <= n; d += 2)
      if (n % d == 0) return false;
    return true;
  };
  // 64-bit arithmetic keeps the doubling below from overflowing near the cap. Example: 4 entries
  // do not fit in 3 buckets, so 6 is tried and 7 taken; 8 entries go on from 7 through 14 to 17.
  constexpr int64_t kFirstBuckets = 3;
  constexpr int64_t kMaxBuckets = 0x7FFFFFC3;  // largest prime a 32-bit count can hold
  int64_t buckets = kFirstBuckets;
  while (buckets < static_cast<int64_t>(entries) && buckets < kMaxBuckets) {
    int64_t next = buckets * 2;
    while (!isPrime(next)) ++next;
    buckets = next < kMaxBuckets ? next : kMaxBuckets;
  }
  return static_cast<int32_t>(buckets);
}

void WriteHeader(ByteWriter& out) {
  out.Record(RecordType::SerializedStreamHeader);
  out.Int32(kRootId);
  out.Int32(nrbf::kHeaderId);
  out.Int32(nrbf::kMajorVersion);
  out.Int32(nrbf::kMinorVersion);
}

void WriteLibrary(ByteWriter& out) {
  out.Record(RecordType::BinaryLibrary);
  out.Int32(kLibraryId);
  out.String(names::kLibraryName);
}

void WriteRoot(ByteWriter& out, const PlayerData& data) {
  out.Record(RecordType::ClassWithMembersAndTypes);
  out.Int32(kRootId);
  out.String(names::kPlayerDataClass);
  constexpr std::array<std::string_view, 5> kMembers = {
      names::kBestScore, names::kCurrentCredits, names::kUnlockedThemes, names::kCurrentItem,
      names::kPlayerUnlockedThemes};
  out.Int32(static_cast<int32_t>(kMembers.size()));
  for (auto name : kMembers) out.String(name);
  // One type tag per member, in the order of the names above. The extra type details follow as a
  // second run in the same order, so a new member needs an entry in the names, both runs and the
  // values.
  out.Binary(BinaryType::Primitive);
  out.Binary(BinaryType::Primitive);
  out.Binary(BinaryType::PrimitiveArray);
  out.Binary(BinaryType::Primitive);
  out.Binary(BinaryType::SystemClass);
  out.Primitive(PrimitiveType::Int32);
  out.Primitive(PrimitiveType::Int32);
  out.Primitive(PrimitiveType::Boolean);
  out.Primitive(PrimitiveType::Int32);
  out.String(names::kThemeMapClass);
  // This is the root class's own library id, closing its layout; the map member before it is a
  // system class, described by name alone.
  out.Int32(kLibraryId);

  // Values follow in member order. Primitives are bare because the layout already gives their
  // type, while the null and the reference are records of their own.
  out.Int32(data.BestScore());
  out.Int32(data.CurrentCredits());
  out.Record(RecordType::ObjectNull);  // unlockedThemes is never filled
  out.Int32(data.CurrentItem());
  if (data.PlayerUnlockedThemes()) {
    // A forward reference: the map record comes after the root, and is written under this same
    // condition, so the id always resolves.
    out.Record(RecordType::MemberReference);
    out.Int32(kMapId);
  } else {
    out.Record(RecordType::ObjectNull);
  }
}

void WriteMap(ByteWriter& out, const PlayerThemeMap& themes) {
  // An empty map leaves the pairs member out altogether, so its name, tag, type name and value all
  // hang on this one flag, as does the member count.
  const bool hasPairs = !themes.Empty();
  out.Record(RecordType::SystemClassWithMembersAndTypes);
  out.Int32(kMapId);
  out.String(names::kThemeMapClass);
  out.Int32(hasPairs ? 4 : 3);
  out.String(names::kMapVersion);
  out.String(names::kMapComparer);
  out.String(names::kMapHashSize);
  if (hasPairs) out.String(names::kMapPairs);
  out.Binary(BinaryType::Primitive);
  out.Binary(BinaryType::SystemClass);
  out.Binary(BinaryType::Primitive);
  if (hasPairs) out.Binary(BinaryType::SystemClass);
  out.Primitive(PrimitiveType::Int32);
  out.String(names::kIntComparerClass);
  out.Primitive(PrimitiveType::Int32);
  if (hasPairs) out.String(names::kThemePairArrayClass);

  out.Int32(themes.Version());
  out.Record(RecordType::MemberReference);
  out.Int32(kComparerId);
  out.Int32(BucketCountFor(themes.Size()));
  if (hasPairs) {
    out.Record(RecordType::MemberReference);
    out.Int32(kPairArrayId);
  }

  // The comparer has no members, so its record ends at the zero count. It must be written even for
  // an empty map, which still refers to it.
  out.Record(RecordType::SystemClassWithMembersAndTypes);
  out.Int32(kComparerId);
  out.String(names::kIntComparerClass);
  out.Int32(0);
}

void WritePairs(ByteWriter& out, const PlayerThemeMap& themes) {
  out.Record(RecordType::BinaryArray);
  out.Int32(kPairArrayId);
  out.Byte(static_cast<uint8_t>(BinaryArrayType::Single));
  out.Int32(kSingleRank);
  out.Int32(static_cast<int32_t>(themes.Size()));
  out.Binary(BinaryType::SystemClass);
  out.String(names::kThemePairClass);

  // Each entry takes two ids, pair then value: the first entry gets 6 and 7, the second 8 and 9.
  // Later entries name 6 and 7 as the source of their layouts, so the first entry must use exactly
  // those.
  int32_t nextId = kFirstInlineId;
  const int32_t pairLayoutId = kFirstInlineId;
  const int32_t valueLayoutId = kFirstInlineId + 1;
  bool first = true;
  for (const auto& entry : themes.Entries()) {
    if (first) {
      out.Record(RecordType::SystemClassWithMembersAndTypes);
      out.Int32(nextId++);
      out.String(names::kThemePairClass);
      out.Int32(2);
      out.String(names::kPairKey);
      out.String(names::kPairValue);
      out.Binary(BinaryType::Primitive);
      out.Binary(BinaryType::Class);
      out.Primitive(PrimitiveType::Int32);
      out.String(names::kPlayerThemeDataClass);
      // Completes the type of the value member, which is a library class; the pair is a system
      // class and has no library id itself.
      out.Int32(kLibraryId);
    } else {
      out.Record(RecordType::ClassWithId);
      out.Int32(nextId++);
      out.Int32(pairLayoutId);
    }
    // The key sits between the pair's record and the value's, because the value object is written
    // in place as the pair's second member.
    out.Int32(entry.key);
    if (first) {
      out.Record(RecordType::ClassWithMembersAndTypes);
      out.Int32(nextId++);
      out.String(names::kPlayerThemeDataClass);
      out.Int32(1);
      out.String(names::kIsUnlocked);
      out.Binary(BinaryType::Primitive);
      out.Primitive(PrimitiveType::Boolean);
      out.Int32(kLibraryId);
    } else {
      out.Record(RecordType::ClassWithId);
      out.Int32(nextId++);
      out.Int32(valueLayoutId);
    }
    out.Bool(entry.value.isUnlocked);
    first = false;
  }
}

}  // namespace

void EncodePlayerDataInto(const PlayerData& data, std::vector<uint8_t>& bytes) {
  ByteWriter out(std::move(bytes));
  out.Reserve(kTypicalStreamBytes);
  // The library record precedes the root because the root's layout refers to its id.
  WriteHeader(out);
  WriteLibrary(out);
  WriteRoot(out, data);
  if (const auto& themes = data.PlayerUnlockedThemes()) {
    WriteMap(out, *themes);
    // Matches the flag in WriteMap: the array is written exactly when the map refers to it.
    if (!themes->Empty()) WritePairs(out, *themes);
  }
  out.Record(RecordType::MessageEnd);
  bytes = out.Take();
}

std::vector<uint8_t> EncodePlayerData(const PlayerData& data) {
  std::vector<uint8_t> bytes;
  EncodePlayerDataInto(data, bytes);
  return bytes;
}

}  // namespace glint
