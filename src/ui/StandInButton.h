#pragma once
// A tappable line of world-space text, standing in for a UI button until the UI canvas
// exists. Its hit box is a fixed world size centred on its object.
#include <cmath>
#include <functional>

#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace glint {

class StandInButton : public ComponentT<StandInButton> {
 public:
  Vec2 hitSize{10, 2.5f};        ///< world units
  std::function<void()> onClick;  ///< bound by the scene builder

  /// True when the button is showing and `world` lies inside its hit box.
  bool Contains(Vec2 world) const {
    if (!gameObject().activeInHierarchy()) return false;
    const Vec3 c = gameObject().position();
    return std::abs(world.x - c.x) <= hitSize.x / 2 && std::abs(world.y - c.y) <= hitSize.y / 2;
  }
};

}  // namespace glint
