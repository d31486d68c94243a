#pragma once
// Turns the start of each contact of the creature's trigger into a report by the other
// object's layer: credit, obstacle (loss) or score gate. Other layers are ignored.
#include "platform/core/Component.h"

namespace glint {

class PlayerController2D;

class PlayerCollision : public ComponentT<PlayerCollision> {
 public:
  PlayerController2D* playerController = nullptr;  ///< scene-configured

  void OnTriggerEnter2D(Collider2D& other) override;
  void VisitReferences(ReferenceVisitor& visit) override;
};

}  // namespace glint
