#pragma once
// On a control that wears something beyond its face (the play button's turning ring): the
// focus highlight goes this much further out than around the face, so it rings the whole
// control instead of crossing what it wears.
#include "platform/core/Component.h"

namespace glint {

class FocusMark : public ComponentT<FocusMark> {
 public:
  /// Canvas units added around the control's face on every side.
  float extraGap = 0;
};

}  // namespace glint
