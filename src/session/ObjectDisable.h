#pragma once
// Lets the scene (an animation event or a bound control) switch its object off.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace glint {

class ObjectDisable : public ComponentT<ObjectDisable> {
 public:
  void DisableObject() { gameObject().SetActive(false); }
};

}  // namespace glint
