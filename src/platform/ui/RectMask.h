#pragma once
// Clips everything drawn under its element to the element's screen rectangle (the rectangle
// of its four world corners' bounds), and hides it from the pointer outside it. Graphics fully
// outside the clip are not drawn at all.
#include "platform/core/Component.h"

namespace glint {

class RectMask : public ComponentT<RectMask> {};

}  // namespace glint
