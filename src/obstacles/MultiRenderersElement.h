#pragma once
// An obstacle part with one collider and several sprites: the saw. Sprite 0 is the body that
// spins (it sits on its own child object, whose rotation the group turns); sprite 1 holds the
// extras drawn with it.
#include <vector>

#include "platform/colliders/Collider2D.h"
#include "platform/core/Component.h"
#include "platform/render/SpriteRenderer.h"

namespace glint {

class MultiRenderersElement : public ComponentT<MultiRenderersElement> {
 public:
  Collider2D* _collider = nullptr;
  std::vector<SpriteRenderer*> spriteRenderers;

  void VisitReferences(ReferenceVisitor& visit) override {
    visit(_collider);
    visit(spriteRenderers);
  }
};

}  // namespace glint
