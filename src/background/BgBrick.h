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
  // Shared by every brick so neighbours differ; a plain counter keeps the random draws of the
  // spawner untouched, so seeded runs lay out the same wall whatever the look.
  static inline unsigned nextVariant_ = 0;
};

}  // namespace glint
