#pragma once
// The score gate stacked between two obstacle groups. It does not move and is never set up:
// its height is set in its template, and its trigger (on the score layer) sits on the same
// object, which the player deactivates on contact and the game controller returns to pool 0.
#include "obstacles/ObstacleProperties.h"
#include "platform/colliders/Collider2D.h"

namespace glint {

class ObstaclePropertiesScore : public ComponentT<ObstaclePropertiesScore, ObstacleProperties> {
 public:
  /// The gate's trigger; set in the template, read by nobody.
  Collider2D* collider = nullptr;

  void Clean(const PoolerArray& /*prefabsPooler*/, bool /*destroy*/) override {}
  void StartAnimCoroutines() override {}
  void VisitReferences(ReferenceVisitor& visit) override { visit(collider); }
};

}  // namespace glint
