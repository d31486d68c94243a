#pragma once
// A single hurting part of an obstacle group: a spike, a swing's pivot or ball, a thrown arrow
// or star. Its fields are set in its element template.
#include "platform/colliders/Collider2D.h"
#include "platform/core/Component.h"
#include "platform/render/SpriteRenderer.h"

namespace glint {

class ObstacleElement : public ComponentT<ObstacleElement> {
 public:
  Collider2D* _collider = nullptr;             ///< may be null (a part that only shows)
  SpriteRenderer* spriteRenderer = nullptr;    ///< what the part draws

  /// False without a collider, else whether the collider is enabled.
  virtual bool ColliderEnabled() const { return _collider && _collider->enabled(); }
  /// Enables or disables the collider; nothing without one.
  virtual void SetColliderEnabled(bool enabled) {
    if (_collider) _collider->SetEnabled(enabled);
  }

  void VisitReferences(ReferenceVisitor& visit) override {
    visit(_collider);
    visit(spriteRenderer);
  }
};

}  // namespace glint
