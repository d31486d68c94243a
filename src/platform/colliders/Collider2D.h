#pragma once
// Trigger colliders: a box, a circle or a capsule on the object's transform (rotation,
// mirroring and scale respected). The trigger pass reports the start of each contact to the
// components of both objects through OnTriggerEnter2D.
#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/physics/ColliderShape.h"

namespace glint {

class Collider2D : public Component {
 public:
  Collider2D() : Component(ComponentFamily::Collider) {}
  Vec2 offset;  ///< local units from the object's origin

  /// The shape in the object's local space.
  virtual physics::ColliderShape LocalShape() const = 0;

  void OnDisable() override;

 protected:
  Collider2D(const Collider2D&) = default;
};

class BoxCollider2D : public ComponentT<BoxCollider2D, Collider2D> {
 public:
  Vec2 size{1, 1};
  physics::ColliderShape LocalShape() const override {
    return physics::BoxShape{{offset.x, offset.y}, {size.x, size.y}};
  }
};

class CircleCollider2D : public ComponentT<CircleCollider2D, Collider2D> {
 public:
  float radius = 0.5f;
  physics::ColliderShape LocalShape() const override {
    return physics::CircleShape{{offset.x, offset.y}, radius};
  }
};

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public ComponentT<CapsuleCollider2D, Collider2D> {
 public:
  /// Full width and height; a vertical capsule's caps have radius size.x / 2.
  Vec2 size{0.5f, 1};
  CapsuleDirection2D direction = CapsuleDirection2D::Vertical;
  physics::ColliderShape LocalShape() const override {
    return physics::CapsuleShape{{offset.x, offset.y},
                                 {size.x, size.y},
                                 direction == CapsuleDirection2D::Vertical
                                     ? physics::CapsuleDirection::Vertical
                                     : physics::CapsuleDirection::Horizontal};
  }
};

}  // namespace glint
