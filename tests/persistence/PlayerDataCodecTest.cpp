// The writer's exact bytes and the round trip through writer and reader.
#include <gtest/gtest.h>

#include <limits>

#include "NrbfStreamBuilder.h"
#include "persistence/PlayerDataCodec.h"

namespace glint {
namespace {

using namespace nrbf_test;

// Points at the first differing byte, which a plain vector comparison does not.
::testing::AssertionResult SameBytes(const std::vector<uint8_t>& expected, const std::vector<uint8_t>& actual) {
  // The shared length is compared first, so a size difference is reported only when one stream is
  // a prefix of the other.
  const std::size_t common = std::min(expected.size(), actual.size());
  // The bytes are converted to int for the message, since a uint8_t would be printed as a
  // character.
  for (std::size_t i = 0; i < common; ++i)
    if (expected[i] != actual[i])
      return ::testing::AssertionFailure() << "first difference at byte " << i << ": expected "
                                           << int(expected[i]) << ", got " << int(actual[i]);
  if (expected.size() != actual.size())
    return ::testing::AssertionFailure() << "sizes differ: expected " << expected.size() << ", got "
                                         << actual.size();
  return ::testing::AssertionSuccess();
}

// The records up to the pair array's elements, as the map of `pairCount` entries.
Stream RecordUpToPairs(int32_t best, int32_t credits, int32_t item, int32_t version, int32_t hashSize,
                       int32_t pairCount) {
  // The ids are fixed: root 1, library 2, map 3, comparer 4, pair array 5. Callers go on with 6
  // and must append exactly pairCount elements and the end record.
  Stream s;
  s.Header(1);
  s.Library(2, kGameLibrary);
  s.ClassWithMembersAndTypes(1, "PlayerData", PlayerDataMembers(), 2);
  // The null stands for unlockedThemes. The map is written as a reference, and its record follows
  // once the root's values are complete.
  s.Int32(best).Int32(credits).Null().Int32(item).Ref(3);
  s.SystemClassWithMembersAndTypes(3, kMapName, MapMembers());
  s.Int32(version).Ref(4).Int32(hashSize).Ref(5);
  // With no members the comparer has no values either, so the next record can follow at once.
  s.SystemClassWithMembersAndTypes(4, kComparerName, {});
  s.SystemClassArray(5, pairCount, kPairName);
  return s;
}

// A fresh record holds one locked theme with key 0. The pair and its value are written in place
// inside the array, the value nested directly after the key.
TEST(PlayerDataWriter, FreshRecordIsTheHandAssembledStream) {
  Stream expected = RecordUpToPairs(0, 0, 0, /*version=*/1, /*hashSize=*/3, /*pairCount=*/1);
  expected.SystemClassWithMembersAndTypes(6, kPairName, PairMembers(2));
  expected.Int32(0);
  expected.ClassWithMembersAndTypes(7, kThemeDataName, ThemeDataMembers(), 2);
  expected.Bool(false);
  expected.MessageEnd();

  EXPECT_TRUE(SameBytes(expected.bytes, EncodePlayerData(PlayerData::InitializePlayerLvlData())));
}

// Keys 9 and 4 are added after 0 and must come out in that order, not sorted. Three additions give
// version 3, while the hash size is still 3 for three entries.
TEST(PlayerDataWriter, LaterPairsReuseTheFirstPairsLayoutsById) {
  PlayerData data = PlayerData::InitializePlayerLvlData();
  data.SetBestScore(42);
  data.SetCurrentCredits(7);
  data.SetCurrentItem(9);
  data.PlayerUnlockedThemes()->Add(9, PlayerThemeData{});
  data.PlayerUnlockedThemes()->Add(4, PlayerThemeData{});

  Stream expected = RecordUpToPairs(42, 7, 9, /*version=*/3, /*hashSize=*/3, /*pairCount=*/3);
  expected.SystemClassWithMembersAndTypes(6, kPairName, PairMembers(2)).Int32(0);
  expected.ClassWithMembersAndTypes(7, kThemeDataName, ThemeDataMembers(), 2).Bool(false);
  // The first 9 after the pair record is the theme key, the second is the object id of its value.
  // Pairs reuse layout 6 and values layout 7, while the new ids count on from 8 to 11.
  expected.ClassWithId(8, 6).Int32(9).ClassWithId(9, 7).Bool(false);
  expected.ClassWithId(10, 6).Int32(4).ClassWithId(11, 7).Bool(false);
  expected.MessageEnd();

  EXPECT_TRUE(SameBytes(expected.bytes, EncodePlayerData(data)));
}

// An empty map is still an object, so the root refers to it instead of holding a null.
TEST(PlayerDataWriter, MapThatNeverHeldAnEntryHasNoBucketsAndNoPairs) {
  PlayerData data;
  data.SetPlayerUnlockedThemes(PlayerThemeMap{});

  Stream expected;
  expected.Header(1).Library(2, kGameLibrary);
  expected.ClassWithMembersAndTypes(1, "PlayerData", PlayerDataMembers(), 2);
  expected.Int32(0).Int32(0).Null().Int32(0).Ref(3);
  auto members = MapMembers();
  // Without entries the KeyValuePairs member is missing from the layout altogether, not written as
  // null; three members and three values remain.
  members.pop_back();
  expected.SystemClassWithMembersAndTypes(3, kMapName, members).Int32(0).Ref(4).Int32(0);
  expected.SystemClassWithMembersAndTypes(4, kComparerName, {});
  expected.MessageEnd();

  EXPECT_TRUE(SameBytes(expected.bytes, EncodePlayerData(data)));
}

// Adds the keys in the order given, each with a default theme value.
PlayerData WithThemes(int32_t best, int32_t credits, int32_t item, std::initializer_list<int32_t> keys) {
  PlayerData data;
  data.SetBestScore(best);
  data.SetCurrentCredits(credits);
  data.SetCurrentItem(item);
  PlayerThemeMap themes;
  for (int32_t key : keys) themes.Add(key, PlayerThemeData{});
  data.SetPlayerUnlockedThemes(themes);
  return data;
}

PlayerData ManyThemes() {
  PlayerData data = WithThemes(5, 6, 0, {});
  // 7919 and 1000 share no factor, so the 200 keys are all different, yet they arrive out of
  // order: 0, 919, 838, 757 and so on.
  for (int32_t key = 0; key < 200; ++key) data.PlayerUnlockedThemes()->Add(key * 7919 % 1000, {});
  return data;
}

// One entry with the flag set next to one without, so a reader that mixed up the two or dropped
// the flag would be noticed.
PlayerData FlagSet() {
  PlayerData data = WithThemes(1, 2, 3, {0});
  data.PlayerUnlockedThemes()->Add(3, PlayerThemeData{true});
  return data;
}

// The map is never set here, unlike the EmptyMap case, which sets one without entries. The two
// states must stay apart through the round trip.
PlayerData WithoutMap() {
  PlayerData data;
  data.SetBestScore(12);
  data.SetCurrentItem(4);
  return data;
}

struct RoundTripCase {
  // Becomes part of the test's name, so it must be unique and consist of letters, digits or
  // underscores.
  const char* name;
  PlayerData data;
};

class PlayerDataRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(PlayerDataRoundTrip, ReaderGivesBackWhatTheWriterWrote) {
  const PlayerData& data = GetParam().data;
  DecodeResult decoded = DecodePlayerData(EncodePlayerData(data));
  // Stops here on failure, so the comparisons below never look at data from a failed decode.
  ASSERT_EQ(decoded.status, DecodeStatus::Ok) << decoded.error;
  EXPECT_EQ(decoded.data, data);
  // Without a map there are no entries to fetch. With one, the entry lists are compared directly
  // too, so that keys added as 0, 7, 2, 11, 5 have to come back in that order.
  if (data.PlayerUnlockedThemes()) {
    EXPECT_EQ(decoded.data.PlayerUnlockedThemes()->Entries(), data.PlayerUnlockedThemes()->Entries());
  }
}

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
// Together with kMax this puts both ends of the range through the four-byte encoding, as scores
// and as theme keys.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Records, PlayerDataRoundTrip,
    ::testing::Values(RoundTripCase{"Fresh", PlayerData::InitializePlayerLvlData()},
                      RoundTripCase{"SeveralThemesInInsertionOrder", WithThemes(310, 95, 11, {0, 7, 2, 11, 5})},
                      RoundTripCase{"LargeNumbers", WithThemes(kMax, kMax, kMax, {0, kMax, kMin, -1})},
                      RoundTripCase{"NegativeNumbers", WithThemes(kMin, -5, -1, {0})},
                      RoundTripCase{"ManyThemes", ManyThemes()},
                      RoundTripCase{"UnlockedFlagKept", FlagSet()},
                      RoundTripCase{"EmptyMap", WithThemes(1, 1, 1, {})},
                      RoundTripCase{"NoMap", WithoutMap()}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace glint
