#pragma once
// A screen that is hiding still shows while its exit plays, but it no longer takes the
// pointer: a press where its buttons were goes to the play field or to the screen coming in.
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace glint {

inline void SetTakesPointer(GameObject& screen, bool takes) {
  if (auto* group = screen.GetComponent<CanvasGroup>()) {
    group->interactable = takes;
    group->blocksRaycasts = takes;
  }
}

}  // namespace glint
