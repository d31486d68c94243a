#pragma once
// Lets Instantiate find the references a component holds, so that references that pointed
// inside a template are redirected to the matching parts of the clone.
#include <type_traits>
#include <vector>

namespace glint {

class GameObject;
class Component;

class ReferenceVisitor {
 public:
  virtual ~ReferenceVisitor() = default;
  virtual GameObject* MapObject(GameObject* original) = 0;
  virtual Component* MapComponent(Component* original) = 0;

  void operator()(GameObject*& ref) { ref = MapObject(ref); }
  template <class T>
    requires std::is_base_of_v<Component, T>
  void operator()(T*& ref) {
    ref = static_cast<T*>(MapComponent(ref));
  }
  template <class T>
  void operator()(std::vector<T*>& refs) {
    for (auto& r : refs) (*this)(r);
  }
};

}  // namespace glint
