#pragma once
// An obstacle part built of a body and attached parts: the log body carrying its spikes. The
// body's collider must be a capsule; its drawn size and the capsule's size follow Width and
// Height, which the group writes at set-up.
#include <vector>

#include "obstacles/ObstacleElement.h"

namespace glint {

class GameObject;

class ComposedObstacleElement : public ComponentT<ComposedObstacleElement, ObstacleElement> {
 public:
  /// Scene objects attached to this body (the log's spikes), borrowed from their pool by the
  /// group and returned by it; empty in the template.
  std::vector<GameObject*> childElements;

  /// Length of the body, world units.
  float Width() const { return width_; }
  void SetWidth(float w) { width_ = w; }
  /// The gap drawn with the body (kept after it in its row), world units.
  float Pad() const { return pad_; }
  void SetPad(float p) { pad_ = p; }
  /// Height of the body, world units.
  float Height() const { return height_; }
  void SetHeight(float h) { height_ = h; }

  /// The body's collider as the capsule it must be (null if the template gave another shape).
  CapsuleCollider2D* Capsule() const { return dynamic_cast<CapsuleCollider2D*>(_collider); }

  void VisitReferences(ReferenceVisitor& visit) override {
    ObstacleElement::VisitReferences(visit);
    visit(childElements);
  }

 private:
  float width_ = 0;
  float pad_ = 0;
  float height_ = 0;
};

}  // namespace glint
