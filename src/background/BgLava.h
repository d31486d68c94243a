#pragma once
// Marks the lava column tile template and names its sprite, whose drawn size sets the height
// at which tiles are stacked and the width of the column.
#include "platform/core/Component.h"
#include "platform/render/SpriteRenderer.h"

namespace glint {

class BgLava : public ComponentT<BgLava> {
 public:
  /// The tile's sprite component (on this object or a child).
  SpriteRenderer* mainRenderer = nullptr;

  void VisitReferences(ReferenceVisitor& visit) override { visit(mainRenderer); }
};

}  // namespace glint
