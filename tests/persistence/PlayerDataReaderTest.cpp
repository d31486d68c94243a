// The reader on streams laid out the way other writers may lay them out, and on broken ones.
#include <gtest/gtest.h>

#include <limits>

#include "NrbfStreamBuilder.h"
#include "persistence/PlayerDataCodec.h"

namespace glint {
namespace {

using namespace nrbf_test;

// Call this only after checking that decoding succeeded and a map is expected, because the map is
// dereferenced without a test. The keys keep the order of the entries.
std::vector<int32_t> Keys(const PlayerData& data) {
  std::vector<int32_t> keys;
  for (const auto& entry : data.PlayerUnlockedThemes()->Entries()) keys.push_back(entry.key);
  return keys;
}

DecodeResult Decode(const Stream& s) { return DecodePlayerData(s.bytes); }

// The comparer and a pair array of `keys`, starting at `arrayId`; inline ids follow it.
Stream ComparerAndPairs(int32_t comparerId, int32_t arrayId, std::initializer_list<int32_t> keys) {
  Stream s;
  s.SystemClassWithMembersAndTypes(comparerId, kComparerName, {});
  s.SystemClassArray(arrayId, static_cast<int32_t>(keys.size()), kPairName);
  // The first pair takes arrayId + 1 and its value arrayId + 2, and these two serve as the layouts
  // for the rest. With arrayId 32 and two keys the ids are 33 and 34, then 35 and 36, so the
  // caller must keep that range free.
  int32_t id = arrayId + 1;
  bool first = true;
  for (int32_t key : keys) {
    if (first) {
      s.SystemClassWithMembersAndTypes(id++, kPairName, PairMembers(2)).Int32(key);
      s.ClassWithMembersAndTypes(id++, kThemeDataName, ThemeDataMembers(), 2).Bool(false);
    } else {
      // The pair's value is written in place, so its record has to come directly after the key.
      s.ClassWithId(id, arrayId + 1).Int32(key);
      s.ClassWithId(id + 1, arrayId + 2).Bool(false);
      id += 2;
    }
    first = false;
  }
  return s;
}

TEST(PlayerDataReader, MapWrittenBeforeTheRootAndLayoutsReusedById) {
  // The root comes last and reuses the layout of an earlier PlayerData-shaped record that
  // is not the root; the map and its parts come first.
  Stream s;
  // The header names object 20 as the root, although it is the last object in the stream. A reader
  // that took the first class record would end up with the map.
  s.Header(/*rootId=*/20).Library(7, kGameLibrary);
  s.SystemClassWithMembersAndTypes(30, kMapName, MapMembers()).Int32(2).Ref(31).Int32(3).Ref(32);
  // Uses ids 31 to 36, clear of 10, 20 and 30.
  s.Append(ComparerAndPairs(31, 32, {0, 6}));
  s.ClassWithMembersAndTypes(10, "PlayerData", PlayerDataMembers(), 7);
  // The values of the record that is not the root are all 1, so picking it by mistake would show
  // in the score, credits and item checks.
  s.Int32(1).Int32(1).Null().Int32(1).Null();
  // The member names and types come from record 10, and the values are this object's own.
  // Reference 30 points back to the map at the start.
  s.ClassWithId(20, 10).Int32(99).Int32(55).Null().Int32(6).Ref(30);
  s.MessageEnd();

  DecodeResult decoded = Decode(s);
  ASSERT_EQ(decoded.status, DecodeStatus::Ok) << decoded.error;
  EXPECT_EQ(decoded.data.BestScore(), 99);
  EXPECT_EQ(decoded.data.CurrentCredits(), 55);
  EXPECT_EQ(decoded.data.CurrentItem(), 6);
  EXPECT_EQ(Keys(decoded.data), (std::vector<int32_t>{0, 6}));
}

TEST(PlayerDataReader, ForwardReferenceToTheMapAfterOtherObjects) {
  Stream s;
  s.Header(1).Library(2, kGameLibrary);
  s.ClassWithMembersAndTypes(1, "PlayerData", PlayerDataMembers(), 2);
  // Both references point forward: 50 is the theme array and 60 the map, and neither has been read
  // at this point.
  s.Int32(3).Int32(4).Ref(50).Int32(0).Ref(60);
  s.ArraySinglePrimitive(50, 3, kBoolean).Bool(true).Bool(false).Bool(true);
  // It must be read past without disturbing the map that follows, and having no reference to it is
  // not an error.
  s.StringObject(51, "an object nobody refers to");
  s.SystemClassWithMembersAndTypes(60, kMapName, MapMembers()).Int32(1).Ref(61).Int32(3).Ref(62);
  s.Append(ComparerAndPairs(61, 62, {8}));
  s.MessageEnd();

  DecodeResult decoded = Decode(s);
  ASSERT_EQ(decoded.status, DecodeStatus::Ok) << decoded.error;
  EXPECT_EQ(Keys(decoded.data), (std::vector<int32_t>{8}));
}

TEST(PlayerDataReader, MembersFoundByNameUnknownOnesSkippedUntypedRecordsRead) {
  // A writer that omits member types (every value is then a record of its own), orders the
  // members differently, adds members of its own and writes the map in place.
  Stream s;
  s.Header(1).Library(2, kGameLibrary);
  // The values below follow this list, not the order of PlayerDataMembers.
  s.ClassWithMembers(1, "PlayerData",
                     {KindMember("playTime", kObject), KindMember("currentItem", kObject),
                      KindMember("playerUnlockedThemes", kObject), KindMember("nickname", kObject),
                      KindMember("bestScore", kObject), KindMember("extraA", kObject),
                      KindMember("extraB", kObject), KindMember("currentCredits", kObject)},
                     2);
  // The value of playTime, a member the reader does not know. Its type code tells how many bytes
  // to pass over, here eight.
  s.Byte(kMemberPrimitiveTyped).Byte(kInt64).Raw(123456789012345, 8);
  s.TypedInt32(2);
  // The map stands where its value is due, so the root is still unfinished while the map is read.
  // It has no Version, Comparer or HashSize, which the reader must do without.
  s.SystemClassWithMembers(3, kMapName, {KindMember("KeyValuePairs", kObject)});
  // The four slots are a null, pair 9, a run of one null and pair 11. Once they are filled the
  // array and the map are complete, and the next record belongs to the root again.
  s.ArraySingleObject(4, 4).Null().Ref(9).NullMultiple256(1).Ref(11);
  s.StringObject(5, "Pip");
  s.TypedInt32(40);
  s.NullMultiple(2);  // extraA and extraB
  s.TypedInt32(17);
  // The value comes before the key here, so the two must be told apart by name. Pair 11 takes over
  // the same swapped order through layout 9.
  s.SystemClassWithMembers(9, kPairName, {KindMember("value", kObject), KindMember("key", kObject)});
  // A pair with a null value still counts as an entry, as the expected keys below show.
  s.Null().TypedInt32(2);
  s.ClassWithId(11, 9).Ref(12).TypedInt32(0);
  s.ClassWithMembers(12, kThemeDataName, {KindMember("isUnlocked", kObject)}, 2).TypedBool(true);
  s.MessageEnd();

  DecodeResult decoded = Decode(s);
  ASSERT_EQ(decoded.status, DecodeStatus::Ok) << decoded.error;
  EXPECT_EQ(decoded.data.BestScore(), 40);
  EXPECT_EQ(decoded.data.CurrentCredits(), 17);
  EXPECT_EQ(decoded.data.CurrentItem(), 2);
  // The order is that of the array slots: pair 9 with key 2 first, then pair 11 with key 0.
  EXPECT_EQ(Keys(decoded.data), (std::vector<int32_t>{2, 0}));
  // Entry 1 is the pair whose value refers to object 12, the one with the flag set.
  EXPECT_TRUE(decoded.data.PlayerUnlockedThemes()->Entries()[1].value.isUnlocked);
}

TEST(PlayerDataReader, SharedThemeValueFoundBehindARunOfNulls) {
  Stream s;
  s.Header(1).Library(2, kGameLibrary);
  s.ClassWithMembersAndTypes(1, "PlayerData", PlayerDataMembers(), 2);
  s.Int32(0).Int32(0).Null().Int32(0).Ref(3);
  s.SystemClassWithMembersAndTypes(3, kMapName, MapMembers()).Int32(2).Ref(4).Int32(3).Ref(5);
  s.SystemClassWithMembersAndTypes(4, kComparerName, {});
  // Three slots: a pair, one null, and another pair. The null takes a slot but yields no entry.
  s.SystemClassArray(5, 3, kPairName);
  // Pairs 6 and 7 both refer to object 9, which is read after the array is complete, so the value
  // can be looked up only later.
  s.SystemClassWithMembersAndTypes(6, kPairName, PairMembers(2)).Int32(1).Ref(9);
  s.NullMultiple256(1);
  s.ClassWithId(7, 6).Int32(2).Ref(9);
  s.ClassWithMembers(9, kThemeDataName,
                     {KindMember("a", kObject), KindMember("b", kObject), KindMember("c", kObject),
                      KindMember("isUnlocked", kObject), KindMember("d", kObject)},
                     2);
  // The run covers a, b and c, so the typed value lands on isUnlocked and the last null on d. A
  // reader that counted the run as a single member would give the flag to b.
  s.NullMultiple256(3).TypedBool(true).Null();
  s.MessageEnd();

  DecodeResult decoded = Decode(s);
  ASSERT_EQ(decoded.status, DecodeStatus::Ok) << decoded.error;
  ASSERT_EQ(Keys(decoded.data), (std::vector<int32_t>{1, 2}));
  // Both entries must see the flag, as they share one value object.
  for (const auto& entry : decoded.data.PlayerUnlockedThemes()->Entries()) EXPECT_TRUE(entry.value.isUnlocked);
}

TEST(PlayerDataReader, UnknownMembersOfEveryKindAreSkipped) {
  std::vector<Member> members = PlayerDataMembers();
  const uint8_t primitives[] = {kBoolean, kByte,   kChar,     kDecimal,  kDouble, kInt16,  kInt32,  kInt64,
                                kSByte,   kSingle, kTimeSpan, kDateTime, kUInt16, kUInt32, kUInt64};
  // The code in the name keeps the names apart, from raw1 to raw16.
  for (uint8_t p : primitives) members.push_back(PrimitiveMember("raw" + std::to_string(p), p));
  // From here on come the seven other member kinds; their values are records, not raw bytes.
  members.push_back(KindMember("text", kString));
  members.push_back(KindMember("boxed", kObject));
  members.push_back(KindMember("strings", kStringArray));
  members.push_back(KindMember("objects", kObjectArray));
  members.push_back(PrimitiveArrayMember("doubles", kDouble));
  members.push_back(PrimitiveArrayMember("chars", kChar));
  members.push_back(SystemClassMember("jagged", "System.Int32[][]"));
  members.push_back(SystemClassMember("grid", "System.Int32[,]"));
  members.push_back(ClassMember("other", "SomethingElse", 2));

  Stream s;
  s.Header(1).Library(2, kGameLibrary);
  s.ClassWithMembersAndTypes(1, "PlayerData", members, 2);
  // The known members come first, the map being null. What follows has to be passed over with
  // exactly the right width, as one byte too many or too few would misplace all later records.
  s.Int32(8).Int32(9).Null().Int32(1).Null();
  // The raw values follow the order of the primitives array above.
  s.Bool(true).Byte(200);                   // Boolean, Byte
  s.Byte(0xE2).Byte(0x82).Byte(0xAC);        // Char: one three-byte character
  s.Str("79228162514264337593543950335");    // Decimal travels as text
  s.Raw(0x400921FB54442D18, 8).Raw(0xFFFF, 2).Int32(-7).Raw(1, 8);  // Double, Int16, Int32, Int64
  s.Byte(0x80).Raw(0x3F800000, 4);           // SByte, Single
  s.Raw(1, 8).Raw(2, 8).Raw(3, 2).Raw(4, 4).Raw(5, 8);  // TimeSpan, DateTime, UInt16, UInt32, UInt64
  // The first value with a record code of its own, since the member is declared as a string and
  // not as a primitive.
  s.StringObject(40, "hello");
  s.Byte(kMemberPrimitiveTyped).Byte(kDouble).Raw(0, 8);
  // The third element refers back to string 40, so even strings in skipped members must be
  // registered under their ids.
  s.ArraySingleString(41, 3).StringObject(42, "a").Null().Ref(40);
  s.ArraySingleObject(43, 2).TypedInt32(5).StringObject(44, "b");
  s.ArraySinglePrimitive(45, 2, kDouble).Raw(0, 8).Raw(0, 8);
  // The two characters take three bytes, x one and the other two, so the size of a char array
  // cannot be worked out from its length.
  s.ArraySinglePrimitive(46, 2, kChar).Byte('x').Byte(0xC3).Byte(0xA9);
  // Jagged: an array of arrays, the inner ones written in place.
  s.Byte(kBinaryArray).Int32(47).Byte(kShapeJagged).Int32(1).Int32(2).Byte(kPrimitiveArray).Byte(kInt32);
  // The inner array fills the first of the two slots and the null the second.
  s.ArraySinglePrimitive(48, 1, kInt32).Int32(1).Null();
  // Rectangular 2 x 3 of Int32, raw, then a one-dimensional array with a lower bound.
  s.Byte(kBinaryArray).Int32(49).Byte(kShapeRectangular).Int32(2).Int32(2).Int32(3).Byte(kPrimitive).Byte(kInt32);
  // 2 times 3 makes six raw integers, with no record codes between them.
  for (int i = 0; i < 6; ++i) s.Int32(i);
  // An object of another library, declared just before it; its one member is an array
  // with a lower bound.
  s.Library(3, "Other, Version=0.0.0.0").ClassWithMembers(50, "SomethingElse", {KindMember("n", kObject)}, 3);
  // The numbers after the shape are one dimension, a length of 2 and a lower bound of 10. The
  // lower bound does not change the count: two elements follow.
  s.Byte(kBinaryArray).Int32(51).Byte(kShapeSingleOffset).Int32(1).Int32(2).Int32(10).Byte(kString);
  s.Null().StringObject(52, "c");
  s.MessageEnd();

  DecodeResult decoded = Decode(s);
  // This is the main check. It holds only if the bytes of every skipped member were consumed
  // exactly.
  ASSERT_EQ(decoded.status, DecodeStatus::Ok) << decoded.error;
  EXPECT_EQ(decoded.data.BestScore(), 8);
  EXPECT_EQ(decoded.data.CurrentCredits(), 9);
  EXPECT_FALSE(decoded.data.PlayerUnlockedThemes().has_value());
}

TEST(PlayerDataReader, MissingOrNullMapReadsAsAnOldRecord) {
  for (bool writeNull : {false, true}) {
    SCOPED_TRACE(writeNull ? "null map" : "no map member");
    std::vector<Member> members = PlayerDataMembers();
    // Removes the map member, which is the last one in the list.
    if (!writeNull) members.pop_back();
    Stream s;
    s.Header(1).Library(2, kGameLibrary);
    s.ClassWithMembersAndTypes(1, "PlayerData", members, 2);
    s.Int32(77).Int32(30).Null().Int32(4);
    // A value may be written only when the layout declares its member; otherwise this null would
    // be a stray record.
    if (writeNull) s.Null();
    s.MessageEnd();

    DecodeResult decoded = Decode(s);
    ASSERT_EQ(decoded.status, DecodeStatus::Ok) << decoded.error;
    EXPECT_EQ(decoded.data.BestScore(), 77);
    EXPECT_EQ(decoded.data.CurrentCredits(), 30);
    EXPECT_EQ(decoded.data.CurrentItem(), 4);
    // Both forms must give no map at all, which is not the same as a map without entries.
    EXPECT_FALSE(decoded.data.PlayerUnlockedThemes().has_value());
  }
}

TEST(PlayerDataReader, AnotherClassAtTheRootIsNotAPlayerRecord) {
  Stream s;
  s.Header(1).Library(2, kGameLibrary);
  // The members and values would suit a player record; the class name alone makes the difference.
  s.ClassWithMembersAndTypes(1, "GameSettings", PlayerDataMembers(), 2);
  s.Int32(1).Int32(2).Null().Int32(3).Null();
  s.MessageEnd();
  // The stream itself is well formed, so the answer is NotPlayerData and not Malformed.
  EXPECT_EQ(Decode(s).status, DecodeStatus::NotPlayerData);

  Stream text;
  // Here the root is a string whose text happens to be the class name. The text of an object must
  // not be taken for its class.
  text.Header(1).StringObject(1, "PlayerData").MessageEnd();
  EXPECT_EQ(Decode(text).status, DecodeStatus::NotPlayerData);
}

TEST(PlayerDataReader, HugeNullRunsCostNoMemory) {
  // Two billion empty pair slots take a dozen bytes; a reader that kept a value per slot
  // would run out of memory here.
  const int32_t kHuge = std::numeric_limits<int32_t>::max();
  Stream s;
  s.Header(1).Library(2, kGameLibrary);
  s.ClassWithMembersAndTypes(1, "PlayerData", PlayerDataMembers(), 2);
  s.Int32(0).Int32(0).Null().Int32(0).Ref(3);
  s.SystemClassWithMembersAndTypes(3, kMapName, MapMembers()).Int32(1).Ref(4).Int32(3).Ref(5);
  s.SystemClassWithMembersAndTypes(4, kComparerName, {});
  // The run leaves exactly one slot of the array free, and the pair on the next line fills it.
  s.SystemClassArray(5, kHuge, kPairName).NullMultiple(kHuge - 1);
  s.SystemClassWithMembersAndTypes(6, kPairName, PairMembers(2)).Int32(3).Null();
  s.MessageEnd();

  DecodeResult decoded = Decode(s);
  ASSERT_EQ(decoded.status, DecodeStatus::Ok) << decoded.error;
  // The nulls yield no entries, so the pair in the very last slot is the only one left.
  EXPECT_EQ(Keys(decoded.data), (std::vector<int32_t>{3}));
}

// A valid record whose bytes are then broken in one way.
struct BrokenCase {
  // Shown in the trace when a case fails, so a failure can be matched to the stream that caused
  // it.
  const char* name;
  Stream stream;
};

// Stops with the map, the root's last member, still unwritten. One Null or Ref completes the root,
// so a case can put its fault in the place of that value or after it.
Stream ValidPrefix() {
  Stream s;
  s.Header(1).Library(2, kGameLibrary);
  s.ClassWithMembersAndTypes(1, "PlayerData", PlayerDataMembers(), 2);
  s.Int32(5).Int32(6).Null().Int32(0);
  return s;
}

std::vector<BrokenCase> BrokenStreams() {
  std::vector<BrokenCase> cases;
  // The stream is taken by value because the chained calls return a reference to a temporary. The
  // copy is made before that temporary goes away.
  auto add = [&](const char* name, Stream s) { cases.push_back({name, std::move(s)}); };
  add("Empty", Stream{});
  // The first byte is the length 7, which is not the header code 0.
  add("TextFile", Stream{}.Str("best=10"));
  add("WrongVersion", Stream{}.Header(1, 2, 0).MessageEnd());
  // All values are present; just the end record is missing.
  add("NoMessageEnd", ValidPrefix().Null());
  add("DanglingReference", ValidPrefix().Ref(99).MessageEnd());
  // The header promises object 5, but the stream ends without it.
  add("RootMissing", Stream{}.Header(5).MessageEnd());
  {
    Stream s = ValidPrefix().Ref(3);
    s.SystemClassWithMembersAndTypes(3, kMapName, MapMembers()).Int32(1).Null().Int32(3).Ref(1);
    // The string reuses id 3 after the map has taken it.
    add("DuplicateId", s.StringObject(3, "again").MessageEnd());
  }
  // No record with id 42 exists to supply the members.
  add("ClassWithIdToUnknownLayout", ValidPrefix().Ref(3).ClassWithId(3, 42).MessageEnd());
  // Object 8 exists, but a string has no member layout to reuse.
  add("ClassWithIdToAString", ValidPrefix().Ref(3).StringObject(8, "x").ClassWithId(3, 8).MessageEnd());
  // One member is left to fill and the run claims two.
  add("NullRunPastTheMembers", ValidPrefix().NullMultiple256(2).MessageEnd());
  // A run that fills nothing would leave the reader waiting for the same member.
  add("NullRunOfZero", ValidPrefix().NullMultiple(0).MessageEnd());
  // The primitive codes listed in the builder end at 16.
  add("BadPrimitiveCode", ValidPrefix().Byte(kMemberPrimitiveTyped).Byte(18).MessageEnd());
  // The record codes listed in the builder end at 17.
  add("BadRecordCode", ValidPrefix().Byte(200).MessageEnd());
  // 0xFF 0x7F means 127 + 127 * 128 = 16383 bytes of text, and none follow.
  add("StringLongerThanTheStream", ValidPrefix().Byte(kBinaryObjectString).Int32(9).Byte(0xFF).Byte(0x7F));
  // Five 0xFF bytes each announce another length byte, while five groups of seven bits already
  // cover a 32-bit length.
  add("StringLengthRunsOn", ValidPrefix().Byte(kBinaryObjectString).Int32(9).Raw(0xFFFFFFFFFFull, 5));
  // The count has to be checked against the bytes left before room is made for that many names.
  add("MemberCountBeyondTheStream",
      ValidPrefix().Byte(kSystemClassWithMembers).Int32(9).Str("X").Int32(0x7FFFFFFF).MessageEnd());
  // The length times eight bytes does not fit in 32 bits, so the size check needs wider
  // arithmetic.
  add("PrimitiveArrayBeyondTheStream", ValidPrefix().ArraySinglePrimitive(9, 0x7FFFFFFF, kInt64).MessageEnd());
  // 0x10000 times 0x10000 is 2 to the power of 32, which wraps to 0 in 32 bits. The array would
  // then look empty, and the end record would seem to stand in the right place.
  add("RectangularTooLarge", ValidPrefix()
                                 .Byte(kBinaryArray)
                                 .Int32(9)
                                 .Byte(kShapeRectangular)
                                 .Int32(2)
                                 .Int32(0x10000)
                                 .Int32(0x10000)
                                 .Byte(kObject)
                                 .MessageEnd());
  // The shape says one dimension, but the count says two and two lengths follow.
  add("SingleWithTwoDimensions",
      ValidPrefix().Byte(kBinaryArray).Int32(9).Byte(kShapeSingle).Int32(2).Int32(1).Int32(1).Byte(kObject));
  {
    // Objects written in place inside each other, deeper than any real record.
    Stream s = ValidPrefix();
    // Each array has a single slot, filled by the next array, so all 200 are open at once until
    // the null closes the innermost. The nesting is complete and the ids are distinct, which
    // leaves the depth as the reason to reject it.
    for (int i = 0; i < 200; ++i) s.ArraySingleObject(100 + i, 1);
    s.Null();
    add("NestedTooDeeply", s.MessageEnd());
  }
  {
    Stream s = ValidPrefix().Ref(3);
    s.SystemClassWithMembersAndTypes(3, kMapName, MapMembers()).Int32(1).Ref(4).Int32(3).Ref(5);
    // Both pairs carry key 2, so the records are well formed but the map would hold the same theme
    // twice.
    s.Append(ComparerAndPairs(4, 5, {2, 2}));
    add("SameThemeTwice", s.MessageEnd());
  }
  {
    Stream s = ValidPrefix().Ref(3);
    // The last value is KeyValuePairs, and it refers to object 1, a class record where an array is
    // needed.
    s.SystemClassWithMembersAndTypes(3, kMapName, MapMembers()).Int32(1).Ref(4).Int32(3).Ref(1);
    s.SystemClassWithMembersAndTypes(4, kComparerName, {});
    add("PairsAreTheRootItself", s.MessageEnd());
  }
  {
    std::vector<Member> members = PlayerDataMembers();
    // The declared type and the eight bytes written below agree with each other, so the stream can
    // be read; the type is wrong for a score.
    members[0] = PrimitiveMember("bestScore", kInt64);
    Stream s;
    s.Header(1).ClassWithMembersAndTypes(1, "PlayerData", members, 2);
    s.Raw(5, 8).Int32(6).Null().Int32(0).Null();
    add("BestScoreNotAnInt32", s.MessageEnd());
  }
  return cases;
}

TEST(PlayerDataReader, BrokenStreamsAreRejectedWithAReason) {
  for (const auto& broken : BrokenStreams()) {
    SCOPED_TRACE(broken.name);
    DecodeResult decoded = DecodePlayerData(broken.stream.bytes);
    // Malformed is required in each case; NotPlayerData would mean that the stream had been
    // accepted as readable.
    EXPECT_EQ(decoded.status, DecodeStatus::Malformed);
    EXPECT_FALSE(decoded.error.empty());
  }
}

TEST(PlayerDataReader, EveryCutOfAValidFileIsRejected) {
  PlayerData data = PlayerData::InitializePlayerLvlData();
  data.SetBestScore(1234);
  // With the fresh entry this makes three pairs, so the cuts fall within full class records as
  // well as within those that reuse a layout by id.
  data.PlayerUnlockedThemes()->Add(3, {});
  data.PlayerUnlockedThemes()->Add(8, {});
  const std::vector<uint8_t> whole = EncodePlayerData(data);
  // Starts with no bytes at all and ends one byte short of the whole, where nothing but the end
  // record is missing.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    DecodeResult decoded = DecodePlayerData(std::span(whole.data(), length));
    // Stops at the first cut that is accepted instead of reporting the rest as well.
    ASSERT_EQ(decoded.status, DecodeStatus::Malformed) << "cut at " << length;
  }
  // Shows that the stream is valid in full, so the failures above come from the cuts alone.
  EXPECT_EQ(DecodePlayerData(whole).status, DecodeStatus::Ok);
}

}  // namespace
}  // namespace glint
