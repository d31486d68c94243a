// Rebuilds a PlayerData record from the parsed graph. Members are found by name, whatever
// their order or the layout record that declared them; members it does not know are left
// alone. The walk follows the fixed shape root -> map -> pair array -> pair -> value, one
// level per step, so reference cycles in a hostile file cannot make it loop.
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "persistence/NrbfParser.h"
#include "persistence/PlayerDataCodec.h"
#include "persistence/SaveFileTypeNames.h"

namespace glint {
namespace {

using nrbf::Graph;
using nrbf::Object;
using nrbf::PrimitiveType;
using nrbf::Value;
namespace names = savefile;

struct DecodeFailure {
  std::string what;
};

class RecordReader {
 public:
  explicit RecordReader(const Graph& graph) : graph_(graph) {}

  // The value of member `name` of a class object, or null when the class has no such member.
  const Value* Member(const Object& object, std::string_view name) {
    if (object.kind != Object::Kind::Class) return nullptr;
    auto index = MemberIndex(object.layoutIndex, name);
    return index ? Graph::ValueAt(object, *index) : nullptr;
  }

  static std::optional<int32_t> Int32Of(const Value* value) {
    if (!value || value->kind != Value::Kind::Primitive || value->primitive != PrimitiveType::Int32)
      return std::nullopt;
    return static_cast<int32_t>(static_cast<uint32_t>(value->bits));
  }

  static std::optional<bool> BoolOf(const Value* value) {
    if (!value || value->kind != Value::Kind::Primitive || value->primitive != PrimitiveType::Boolean)
      return std::nullopt;
    return value->bits != 0;
  }

  int32_t RequiredInt32(const Object& object, std::string_view name) {
    auto value = Int32Of(Member(object, name));
    if (!value) throw DecodeFailure{std::string(name) + " missing or not an Int32"};
    return *value;
  }

  const Graph& graph() const { return graph_; }

 private:
  // Layouts are shared by many objects (a pair layout by every pair), so each name is
  // looked up once per layout.
  std::optional<uint32_t> MemberIndex(uint32_t layoutIndex, std::string_view name) {
    auto key = std::make_pair(layoutIndex, name);
    auto cached = indexCache_.find(key);
    if (cached != indexCache_.end()) return cached->second;
    std::optional<uint32_t> found;
    const auto& members = graph_.layouts[layoutIndex].memberNames;
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (members[i] == name) {
        found = static_cast<uint32_t>(i);
        break;
      }
    }
    indexCache_.emplace(key, found);
    return found;
  }

  const Graph& graph_;
  std::map<std::pair<uint32_t, std::string_view>, std::optional<uint32_t>> indexCache_;
};

PlayerThemeMap ReadThemeMap(RecordReader& reader, const Object& map) {
  const Graph& graph = reader.graph();
  PlayerThemeMap themes;
  const Value* pairsValue = reader.Member(map, names::kMapPairs);
  if (pairsValue && pairsValue->kind != Value::Kind::Null) {
    const Object* pairs = graph.Resolve(*pairsValue);
    if (!pairs || pairs->kind != Object::Kind::Array || pairs->rawElements)
      throw DecodeFailure{"theme pairs are not an array of objects"};
    for (const Value& element : pairs->values) {
      if (element.kind == Value::Kind::Null) continue;  // an empty slot owns nothing
      const Object* pair = graph.Resolve(element);
      if (!pair || pair->kind != Object::Kind::Class) throw DecodeFailure{"theme pair is not an object"};
      const int32_t key = reader.RequiredInt32(*pair, names::kPairKey);
      PlayerThemeData value;
      if (const Value* member = reader.Member(*pair, names::kPairValue)) {
        if (const Object* theme = graph.Resolve(*member))
          value.isUnlocked = RecordReader::BoolOf(reader.Member(*theme, names::kIsUnlocked)).value_or(false);
      }
      if (!themes.Add(key, value)) throw DecodeFailure{"theme " + std::to_string(key) + " listed twice"};
    }
  }
  if (auto version = RecordReader::Int32Of(reader.Member(map, names::kMapVersion)))
    themes.SetVersion(*version);
  return themes;
}

}  // namespace

DecodeResult DecodePlayerData(std::span<const uint8_t> bytes) {
  DecodeResult result;
  nrbf::ParseResult parsed = nrbf::Parse(bytes);
  if (!parsed.ok) {
    result.error = std::move(parsed.error);
    return result;
  }
  const Graph& graph = parsed.graph;
  const Object* root = graph.Find(graph.rootId);
  if (root->kind != Object::Kind::Class || graph.LayoutOf(*root).name != names::kPlayerDataClass) {
    result.status = DecodeStatus::NotPlayerData;
    result.error = root->kind == Object::Kind::Class
                       ? "root object is " + graph.LayoutOf(*root).name + ", not a player record"
                       : "root object is not a class";
    return result;
  }
  try {
    RecordReader reader(graph);
    PlayerData data;
    data.SetBestScore(reader.RequiredInt32(*root, names::kBestScore));
    data.SetCurrentCredits(reader.RequiredInt32(*root, names::kCurrentCredits));
    data.SetCurrentItem(reader.RequiredInt32(*root, names::kCurrentItem));
    const Value* mapValue = reader.Member(*root, names::kPlayerUnlockedThemes);
    if (mapValue && mapValue->kind != Value::Kind::Null) {
      const Object* map = graph.Resolve(*mapValue);
      if (!map || map->kind != Object::Kind::Class) throw DecodeFailure{"theme map is not an object"};
      data.SetPlayerUnlockedThemes(ReadThemeMap(reader, *map));
    }
    result.data = std::move(data);
    result.status = DecodeStatus::Ok;
  } catch (const DecodeFailure& failure) {
    result.error = failure.what;
  } catch (const std::bad_alloc&) {
    result.error = "out of memory while decoding";
  }
  return result;
}

}  // namespace glint
