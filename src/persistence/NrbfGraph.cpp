/*
 * Finds objects by id and values by slot; IndexRuns must have run on an object with null runs
 * before ValueAt is used on it.
 */
#include "persistence/NrbfGraph.h"

#include <algorithm>

namespace glint::nrbf {

const Object* Graph::Find(int32_t id) const {
  auto it = objectById.find(id);
  return it == objectById.end() ? nullptr : &objects[it->second];
}

const Object* Graph::Resolve(const Value& value) const {
  switch (value.kind) {
    case Value::Kind::Object:
      return &objects[value.objectIndex];
    case Value::Kind::Reference:
      return Find(value.referenceId);
    default:
      return nullptr;
  }
}

const Value* Graph::ValueAt(const Object& object, uint64_t slot) {
  // A raw primitive array has slots but no values, so it gives null here.
  if (slot >= object.slotCount || object.values.empty()) return nullptr;
  if (object.runStarts.empty()) return &object.values[slot];
  // With runs starting at 0, 1 and 4, slot 3 gets position 2, and minus one gives value 1.
  auto after = std::upper_bound(object.runStarts.begin(), object.runStarts.end(), slot);
  return &object.values[static_cast<std::size_t>(after - object.runStarts.begin()) - 1];
}

void Graph::IndexRuns(Object& object) {
  if (object.values.size() == object.slotCount) return;
  object.runStarts.reserve(object.values.size());
  uint64_t first = 0;
  for (const auto& value : object.values) {
    object.runStarts.push_back(first);
    first += value.slots;
  }
}

}  // namespace glint::nrbf
