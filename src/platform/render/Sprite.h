#pragma once
// A sprite: a region of a texture with a pivot and a pixels-per-unit scale.
#include <string>

#include "platform/Math.h"
#include "platform/backend/RenderDevice.h"

namespace glint {

struct Sprite {
  std::string name;           ///< resource path, e.g. "Themes/3/Front"
  TextureId texture = kNoTexture;
  Vec2i textureSize;          ///< whole texture, pixels
  Rect rect;                  ///< region in pixels, origin top-left of the texture
  Vec2 pivot{0.5f, 0.5f};     ///< normalized, origin bottom-left of the region
  float pixelsPerUnit = 100;
  /// Nine-slice border in pixels (left, bottom, right, top): the edges a sliced UI image keeps
  /// unstretched. All zero for sprites that are not made for slicing.
  float border[4] = {0, 0, 0, 0};

  /// Size in world units at scale 1.
  Vec2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
  /// Local bounds (min corner and size) in world units around the pivot.
  Rect LocalBounds() const {
    const Vec2 s = WorldSize();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
  }
};

}  // namespace glint
