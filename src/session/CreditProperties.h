#pragma once
// Marks the credit template and names the sprite that draws the credit.
#include "platform/core/Component.h"
#include "platform/render/SpriteRenderer.h"

namespace glint {

class CreditProperties : public ComponentT<CreditProperties> {
 public:
  SpriteRenderer* renderer = nullptr;  ///< scene-configured

  void VisitReferences(ReferenceVisitor& visit) override { visit(renderer); }
};

}  // namespace glint
