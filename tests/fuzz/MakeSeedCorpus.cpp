// Writes the fuzzer's starting corpus: records from the game's writer and records laid out
// the way other writers do (layouts reused by id, untyped members, nulls in runs, members
// the game does not know, another class at the root).
#include <cstdio>
#include <fstream>
#include <string>

#include "NrbfStreamBuilder.h"
#include "persistence/PlayerDataCodec.h"

namespace {

using namespace nrbf_test;

// Builds the seed files by two routes: PlayerData objects encoded by the game's codec, and streams
// put together record by record with the Stream builder, where ids, references and member order
// have to agree by hand. Each byte vector goes from main through Save to a fixed name in the
// folder given on the command line, replacing an older copy. The folder must exist beforehand,
// since opening a file does not create it.
void Save(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
  std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

glint::PlayerData Themes(std::initializer_list<int32_t> keys) {
  glint::PlayerData data;
  data.SetBestScore(120);
  data.SetCurrentCredits(33);
  data.SetCurrentItem(2);
  glint::PlayerThemeMap map;
  // Odd keys are unlocked and even ones locked: {0, 3, 11, 5} gives one locked theme and three
  // unlocked.
  for (int32_t key : keys) map.Add(key, glint::PlayerThemeData{key % 2 == 1});
  data.SetPlayerUnlockedThemes(map);
  return data;
}

std::vector<uint8_t> Untyped() {
  Stream s;
  s.Header(1).Library(2, kGameLibrary);
  // No member declares a type, so each value below is a record that carries its own, in the order
  // of this list.
  s.ClassWithMembers(1, "PlayerData",
                     {KindMember("currentItem", kObject), KindMember("playerUnlockedThemes", kObject),
                      KindMember("bestScore", kObject), KindMember("extra", kObject),
                      KindMember("currentCredits", kObject)},
                     2);
  s.TypedInt32(1);
  s.SystemClassWithMembers(3, kMapName, {KindMember("Version", kObject), KindMember("KeyValuePairs", kObject)});
  // The array has five slots and the records must fill them exactly: a reference, two nulls, one
  // null and a reference make 1 + 2 + 1 + 1.
  s.TypedInt32(2).ArraySingleObject(4, 5).Ref(9).NullMultiple256(2).NullMultiple(1).Ref(11);
  s.TypedInt32(8).StringObject(5, "note").TypedInt32(4);
  // Objects 9, 12 and 11 are defined after the references to them, so a reader has to resolve ids
  // late.
  s.SystemClassWithMembers(9, kPairName, {KindMember("key", kObject), KindMember("value", kObject)});
  s.TypedInt32(0).Ref(12);
  // Reuses the layout given with object 9: key 5, and a null in place of its value.
  s.ClassWithId(11, 9).TypedInt32(5).Null();
  s.ClassWithMembers(12, kThemeDataName, {KindMember("isUnlocked", kObject)}, 2).TypedBool(false);
  return s.MessageEnd().bytes;
}

std::vector<uint8_t> RootLastWithExtras() {
  std::vector<Member> members = PlayerDataMembers();
  members.push_back(PrimitiveMember("playSeconds", kDouble));
  members.push_back(KindMember("names", kStringArray));
  Stream s;
  // The header names 20 as the root, but record 20 is written only after the map and its pairs.
  s.Header(20).Library(7, kGameLibrary);
  s.SystemClassWithMembersAndTypes(30, kMapName, MapMembers()).Int32(2).Ref(31).Int32(3).Ref(32);
  s.SystemClassWithMembersAndTypes(31, kComparerName, {});
  s.SystemClassArray(32, 2, kPairName);
  s.SystemClassWithMembersAndTypes(33, kPairName, PairMembers(7)).Int32(0);
  s.ClassWithMembersAndTypes(34, kThemeDataName, ThemeDataMembers(), 7).Bool(false);
  // The second pair and its value repeat the layouts of 33 and 34 by id, without member names.
  s.ClassWithId(35, 33).Int32(6).ClassWithId(36, 34).Bool(true);
  s.ClassWithMembersAndTypes(20, "PlayerData", members, 7);
  s.Int32(99).Int32(55).ArraySinglePrimitive(40, 2, kBoolean).Bool(true).Bool(false).Int32(6).Ref(30);
  // Values for the two members added to the usual list, in the order they were pushed.
  s.Raw(0x4059000000000000, 8).ArraySingleString(41, 2).StringObject(42, "a").Null();
  return s.MessageEnd().bytes;
}

std::vector<uint8_t> OtherRoot() {
  Stream s;
  s.Header(1).Library(2, kGameLibrary);
  s.ClassWithMembersAndTypes(1, "Settings", {PrimitiveMember("volume", kSingle)}, 2).Raw(0x3F800000, 4);
  return s.MessageEnd().bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  // Only the best score is set, so no theme map is ever given, unlike "empty-map", which gets one
  // without entries.
  glint::PlayerData old;
  old.SetBestScore(7);
  Save(folder, "fresh", glint::EncodePlayerData(glint::PlayerData::InitializePlayerLvlData()));
  Save(folder, "themes", glint::EncodePlayerData(Themes({0, 3, 11, 5})));
  Save(folder, "empty-map", glint::EncodePlayerData(Themes({})));
  Save(folder, "old-record", glint::EncodePlayerData(old));
  Save(folder, "untyped", Untyped());
  Save(folder, "root-last", RootLastWithExtras());
  Save(folder, "other-root", OtherRoot());
  return 0;
}
