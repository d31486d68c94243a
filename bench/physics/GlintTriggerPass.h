#pragma once

#include <cstddef>
#include <vector>

#include "MovingScene.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PairFinder.h"

namespace glint::physics::bench {

/// Our trigger pass as the engine runs it each physics step: world shapes from the transforms,
/// pairs, then the contacts that began.
class GlintTriggerPass {
 public:
  explicit GlintTriggerPass(const MovingScene& scene) : proxies_(scene.bodies.size()) {}

  /// Returns the number of contacts that began.
  std::size_t Step(const MovingScene& scene) {
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
      const MovingBody& body = scene.bodies[i];
      ColliderProxy& proxy = proxies_[i];
      proxy.id = static_cast<ColliderId>(i);
      proxy.layer = body.layer;
      proxy.shape = ToWorld(body.shape, body.Transform());
      proxy.bounds = BoundsOf(proxy.shape);
    }
    const std::span<const ContactPair> pairs = finder_.FindPairs(proxies_, scene.layers);
    lastPairCount_ = pairs.size();
    return tracker_.Update(pairs).size();
  }

  std::size_t LastPairCount() const { return lastPairCount_; }

 private:
  std::vector<ColliderProxy> proxies_;
  PairFinder finder_;
  ContactTracker tracker_;
  std::size_t lastPairCount_ = 0;
};

}  // namespace glint::physics::bench
