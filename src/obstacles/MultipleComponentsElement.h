#pragma once
// An obstacle part drawn and hit through several components: the slider.
#include <vector>

#include "platform/colliders/Collider2D.h"
#include "platform/core/Component.h"
#include "platform/render/SpriteRenderer.h"

namespace glint {

class MultipleComponentsElement : public ComponentT<MultipleComponentsElement> {
 public:
  std::vector<Collider2D*> colliders;
  std::vector<SpriteRenderer*> spriteRenderers;
  /// The part's height in world units; the slider group uses it as its row pitch.
  float height = 0;

  void VisitReferences(ReferenceVisitor& visit) override {
    visit(colliders);
    visit(spriteRenderers);
  }
};

}  // namespace glint
