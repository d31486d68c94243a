#pragma once
// Marks the background brick template and names its sprite, whose drawn size sets the brick
// grid. A brick may carry look variants that it takes in turn each time it is placed.
#include <vector>

#include "platform/core/Component.h"

namespace glint {

class SpriteRenderer;
struct Sprite;

class BgBrick : public ComponentT<BgBrick> {
 public:
  /// The brick's sprite component (on this object or a child).
  SpriteRenderer* brickRenderer = nullptr;
  /// Sprites of the same size to vary the wall's look; empty keeps the renderer's sprite.
  /// The sprites belong to Resources and outlive the brick.
  std::vector<Sprite*> variants;

  void OnEnable() override;
  void VisitReferences(ReferenceVisitor& visit) override;

 private:
  // The brick's own place in the scene's creation order plus its showings so far: neighbours
  // (made one after another) differ, the spawner's random draws stay untouched, and a second
  // game in the same process lays out the very same wall as the first (a counter shared by
  // every brick of the process carried on from the last game).
  unsigned showings_ = 0;
};

}  // namespace glint
