#pragma once
// A pressable UI element: click listeners called when a press that began on it ends on it, a
// slight darkening of its target graphic while held, and a stable name (its object's name) by
// which scripts and tests press it.
#include <functional>
#include <vector>

#include "platform/ui/PointerHandler.h"

namespace glint {

class Graphic;

class Button : public ComponentT<Button, PointerHandler> {
 public:
  bool interactable = true;
  /// The graphic tinted while pressed (usually the button's image); may be null.
  Graphic* targetGraphic = nullptr;
  Color pressedTint{0.85f, 0.85f, 0.85f, 1};

  void AddClickListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  /// Runs the click listeners as a click would (keyboard activation, tests).
  void Click();
  /// Whether it takes the pointer now: interactable, active, and under interactable groups.
  bool IsInteractable() const;

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;
  void OnDisable() override;
  void VisitReferences(ReferenceVisitor& visit) override;

 private:
  std::vector<std::function<void()>> listeners_;
  bool pressed_ = false;
};

}  // namespace glint
