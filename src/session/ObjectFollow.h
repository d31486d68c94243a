#pragma once
// The camera rig: eases after its target each physics step, upward only, keeping the
// target `topOffset` below the rig once caught up.
#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"  // complete, for the reference visitor's type check

namespace glint {

class ObjectFollow : public ComponentT<ObjectFollow> {
 public:
  GameObject* target = nullptr;  ///< scene-configured: what the rig follows
  /// Fraction of the remaining distance covered per second of physics steps.
  float smoothing = 5;
  float topOffset = 0;  ///< scene-configured: rig height above the target when caught up
  Vec3 offset;          ///< rig minus target at first frame, height replaced by topOffset

  void Start() override;
  void FixedUpdate() override;
  void VisitReferences(ReferenceVisitor& visit) override { visit(target); }
};

}  // namespace glint
