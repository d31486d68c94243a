#pragma once
// Draws a sprite at its object's transform, tinted, optionally mirrored, either at its own
// size or tiled over a drawn size.
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace glint {

enum class SpriteDrawMode { Simple, Tiled };

class SpriteRenderer : public ComponentT<SpriteRenderer, Renderer> {
 public:
  Sprite* sprite = nullptr;
  Color color{1, 1, 1, 1};
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  /// Drawn size in world units for Tiled mode (the sprite repeats from the pivot outward).
  Vec2 size{1, 1};

  /// World-space axis-aligned bounds of what is drawn (empty at the object when no sprite).
  Rect bounds() const;
  /// Local rectangle drawn, before the object's transform.
  Rect localRect() const;

  void Draw(Batcher& batch) override;
  bool WorldBounds(Rect& out) override;
};

}  // namespace glint
