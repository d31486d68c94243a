#pragma once
// The object graph of a decoded stream, kept close to the wire: class layouts, objects and
// their member or element values. Values that cover several slots (runs of nulls) stay one
// entry, so the graph never grows faster than the bytes it came from.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "persistence/NrbfFormat.h"

namespace glint::nrbf {

struct MemberType {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Null;  // for Primitive and PrimitiveArray
};

/// Class name and member list of a class record; shared by every object that reuses it.
struct ClassLayout {
  std::string name;
  std::vector<std::string> memberNames;
  bool hasTypes = false;
  std::vector<MemberType> memberTypes;  // one per member when hasTypes
  // rawBefore[i]: how many of the first i members are raw primitives (no record of their own).
  std::vector<uint32_t> rawBefore;
};

struct Value {
  enum class Kind : uint8_t { Null, Primitive, Reference, Object };
  Kind kind = Kind::Null;
  PrimitiveType primitive = PrimitiveType::Null;
  uint32_t slots = 1;        // consecutive members or elements this value stands for
  int32_t referenceId = 0;   // Reference: the id of the object it names
  uint32_t objectIndex = 0;  // Object: index into Graph::objects (an object written in place)
  uint64_t bits = 0;         // Primitive: the raw little-endian payload of fixed-size kinds
};

struct Object {
  enum class Kind : uint8_t { Class, Array, String };
  Kind kind = Kind::Class;
  int32_t id = 0;
  uint32_t layoutIndex = 0;         // Class: index into Graph::layouts
  uint64_t slotCount = 0;           // Class: members; Array: elements
  bool rawElements = false;         // Array of primitives: elements are not kept
  std::vector<Value> values;        // members or elements in order, covering slotCount slots
  // First slot of each value, kept only when some value covers several slots; otherwise
  // value i is slot i. Keeps slot lookups cheap however many objects share one layout.
  std::vector<uint64_t> runStarts;
  std::string text;                 // String
};

struct Graph {
  int32_t rootId = 0;
  std::vector<ClassLayout> layouts;
  std::vector<Object> objects;
  std::map<int32_t, uint32_t> objectById;

  /// The object with this id, or null.
  const Object* Find(int32_t id) const;
  /// The object a value stands for (in place or by reference), or null for a null value,
  /// a primitive or an unknown id.
  const Object* Resolve(const Value& value) const;
  /// The value in slot `slot` of a class or record array, or null past the end.
  static const Value* ValueAt(const Object& object, uint64_t slot);
  /// Fills `runStarts` once an object's values are complete.
  static void IndexRuns(Object& object);
  const ClassLayout& LayoutOf(const Object& object) const { return layouts[object.layoutIndex]; }
};

}  // namespace glint::nrbf
