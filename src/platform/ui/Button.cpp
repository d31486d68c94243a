/*
 * Turns pointer events into click listener calls and tints the target graphic while the button is
 * held.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace glint {

namespace {
constexpr Color kNoTint{1, 1, 1, 1};
}

// The walk starts at the button's own object and goes up to the root; one non-interactable group
// anywhere on it is enough to refuse.
bool Button::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    if (const auto* group = o->GetComponent<CanvasGroup>(); group && !group->interactable) return false;
  }
  return true;
}

void Button::Click() {
  // By index, and each listener called from its own copy: a listener may add or remove
  // listeners while the list is being walked.
  for (std::size_t i = 0; i < listeners_.size(); ++i) {
    const std::function<void()> listener = listeners_[i];
    if (listener) listener();
  }
}

void Button::OnPointerDown(const PointerEvent&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  if (targetGraphic) targetGraphic->SetTint(pressedTint);
}

// Tests `pressed_` rather than IsInteractable, so a button made non-interactable while held still
// loses its tint.
void Button::OnPointerUp(const PointerEvent&) {
  if (!pressed_) return;
  pressed_ = false;
  if (targetGraphic) targetGraphic->SetTint(kNoTint);
}

void Button::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) Click();
}

// Ends a held press here, so the button does not come back still tinted when enabled again.
void Button::OnDisable() {
  if (pressed_ && targetGraphic) targetGraphic->SetTint(kNoTint);
  pressed_ = false;
}

void Button::VisitReferences(ReferenceVisitor& visit) { visit(targetGraphic); }

}  // namespace glint
