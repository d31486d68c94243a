#include "persistence/NrbfGraph.h"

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
  uint64_t first = 0;
  for (const auto& value : object.values) {
    if (slot < first + value.slots) return &value;
    first += value.slots;
  }
  return nullptr;
}

}  // namespace glint::nrbf
