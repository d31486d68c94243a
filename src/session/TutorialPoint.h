#pragma once
// A target of the tutorial demonstration: the head climbs to this object's height, then
// rests `waitTime` seconds.
#include "platform/core/Component.h"

namespace glint {

class TutorialPoint : public ComponentT<TutorialPoint> {
 public:
  float waitTime = 1;  ///< scene-configured, seconds
};

}  // namespace glint
