#pragma once
// The swing frame: a pivot that turns and carries the chain and the ball, the chain's box
// collider (a child of the pivot, so it turns with it) and the marker drawn on the pivot.
#include "obstacles/ComposedObstacleElement.h"

namespace glint {

class ComposedSwingObstacleElement
    : public ComponentT<ComposedSwingObstacleElement, ComposedObstacleElement> {
 public:
  ObstacleElement* pivotElement = nullptr;            ///< rotates; parent of links and ball
  BoxCollider2D* chainCollider = nullptr;             ///< sized over the links at set-up
  SpriteRenderer* pivotMarkerSpriteRenderer = nullptr;  ///< placed on the pivot at set-up

  void VisitReferences(ReferenceVisitor& visit) override {
    ComposedObstacleElement::VisitReferences(visit);
    visit(pivotElement);
    visit(chainCollider);
    visit(pivotMarkerSpriteRenderer);
  }
};

}  // namespace glint
