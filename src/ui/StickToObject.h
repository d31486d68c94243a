#pragma once
// Keeps its object on another object's world position, late in every frame: a screen element
// that hangs from a scene marker (the pause control from the play field's top-right corner)
// follows the marker wherever the window's shape puts it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace glint {

class StickToObject : public ComponentT<StickToObject> {
 public:
  /// Execution order to give it: after the game controller has placed the field's markers in
  /// the same frame.
  static constexpr int kExecutionOrder = 100;

  GameObject* target = nullptr;  ///< scene-configured

  void LateUpdate() override {
    if (target && !target->destroyed()) gameObject().SetPosition(target->position());
  }
  void VisitReferences(ReferenceVisitor& visit) override { visit(target); }
};

}  // namespace glint
