#pragma once
// The alpha and input switch of a whole UI subtree: the drawn alpha of every graphic under it
// is multiplied by the group alphas of its ancestors; a group that is not interactable (or has
// alpha 0 and blocks nothing) takes its subtree out of hit testing.
#include "platform/core/Component.h"

namespace glint {

class CanvasGroup : public ComponentT<CanvasGroup> {
 public:
  float alpha = 1;
  /// Buttons under a non-interactable group ignore the pointer.
  bool interactable = true;
  /// When false the subtree is transparent to the pointer (presses reach what is behind).
  bool blocksRaycasts = true;

  /// Whether the subtree under this group may take the pointer (hit testing and the menu focus
  /// go by the same rule).
  bool TakesPointer() const { return interactable && blocksRaycasts; }
};

}  // namespace glint
