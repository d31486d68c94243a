#pragma once
// A sprite stretched to a drawn size with its left and right ends kept unstretched, so a log
// of any length keeps its round end caps. Set drawMode to Tiled and size to the drawn size;
// the borders are in the sprite's pixels. In Simple mode it draws like a plain sprite.
#include "platform/render/SpriteRenderer.h"

namespace glint {

class SlicedSpriteRenderer : public ComponentT<SlicedSpriteRenderer, SpriteRenderer> {
 public:
  float borderLeft = 0;   ///< pixels of the sprite's left end kept as drawn
  float borderRight = 0;  ///< pixels of the sprite's right end kept as drawn

  void Draw(Batcher& batch) override;
};

}  // namespace glint
