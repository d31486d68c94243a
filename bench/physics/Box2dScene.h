#pragma once

// The moving scene through Box2D 2.4, for comparison only: one sensor fixture per collider with
// the same shape, moved to the same transforms, then the contacts found and updated.
// Box2D only pairs bodies when one of them is dynamic, so the bodies are dynamic, without
// gravity or sleep, and are placed by SetTransform each step exactly like our pass is fed.
// A capsule is one fixture, as Box2D itself would carry it: a box along the spine rounded by
// the capsule's radius (a polygon's radius), not two discs and a box.

#include <box2d/box2d.h>

#include <cstddef>
#include <vector>

#include "MovingScene.h"

namespace glint::physics::bench {

class Box2dScene {
 public:
  explicit Box2dScene(const MovingScene& scene);
  Box2dScene(const Box2dScene&) = delete;
  Box2dScene& operator=(const Box2dScene&) = delete;

  /// One whole world step after placing the bodies; returns the fixture contacts that began.
  std::size_t Step(const MovingScene& scene);

  /// Only what a trigger pass needs of a step: placing the bodies (which moves their
  /// broad-phase proxies), new pairs from the broad phase, and the contacts' overlap update.
  std::size_t UpdateContacts(const MovingScene& scene);

  /// Pairs of bodies whose fixtures touch as of the last update.
  std::size_t TouchingBodyPairs() const;

 private:
  class BeginCounter : public b2ContactListener {
   public:
    void BeginContact(b2Contact*) override { ++began; }
    std::size_t began = 0;
  };

  void Place(const MovingScene& scene);

  b2World world_;
  BeginCounter counter_;
  std::vector<b2Body*> bodies_;
};

}  // namespace glint::physics::bench
