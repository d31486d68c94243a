#pragma once
// A spinner: turns its element about z without end at currentAnimPeriod degrees per second of
// frame time, whatever the frame rate. Each time it is enabled it starts again from angle 0;
// disabled, it stops and puts the element back upright.
#include "platform/Math.h"
#include "platform/core/Component.h"

namespace glint {

class ButtonRotateScript : public ComponentT<ButtonRotateScript> {
 public:
  static constexpr const char* kRoutineName = "rotateNow";

  float currentAnimPeriod = 90;  ///< degrees per second; negative turns clockwise
  Vec3 euler;                    ///< the element's current rotation angles, degrees

  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine rotateNow();
};

}  // namespace glint
