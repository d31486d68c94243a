#pragma once
// The trigger pass of each physics step: places every active collider in the world as its
// transform now stands, finds the pairs that touch on colliding layers, and reports each
// contact once, when it starts, to the components of both objects.
#include <vector>

#include "platform/core/Scene.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PairFinder.h"

namespace glint {

class Collider2D;

class TriggerSystem : public ScenePass {
 public:
  explicit TriggerSystem(Scene& scene);
  ~TriggerSystem() override;

  /// The trigger system of a scene, if one was made for it.
  static TriggerSystem* For(const Scene& scene);

  void Run() override;
  physics::LayerMatrix& layers() { return layers_; }
  /// A collider left the step (disabled, deactivated): its contacts end.
  void Forget(const Collider2D& collider);

 private:
  static physics::ColliderId IdOf(const Collider2D& c);

  Scene& scene_;
  physics::LayerMatrix layers_;
  physics::PairFinder finder_;
  physics::ContactTracker tracker_;
  std::vector<physics::ColliderProxy> proxies_;
  std::vector<Collider2D*> byProxy_;      // proxy index -> collider
  std::vector<physics::ContactPair> began_;
  std::vector<Component*> receivers_;
};

}  // namespace glint
