#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace glint {

Rect SpriteRenderer::localRect() const {
  if (!sprite) return {};
  if (drawMode == SpriteDrawMode::Simple) return sprite->LocalBounds();
  return {-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, size.x, size.y};
}

Rect SpriteRenderer::bounds() const {
  const Affine m = gameObject().localToWorld();
  if (!sprite) {
    const Vec2 p = m.Apply({0, 0});
    return {p.x, p.y, 0, 0};
  }
  const Rect r = localRect();
  const Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}),
                     m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x, r.y + r.height})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::Draw(Batcher& batch) {
  if (!sprite || color.a <= 0) return;
  const Affine m = gameObject().localToWorld();
  const float tu0 = sprite->rect.x / sprite->textureSize.x;
  const float tv0 = sprite->rect.y / sprite->textureSize.y;
  const float tu1 = (sprite->rect.x + sprite->rect.width) / sprite->textureSize.x;
  const float tv1 = (sprite->rect.y + sprite->rect.height) / sprite->textureSize.y;
  auto emit = [&](Rect r, float fu0, float fv0, float fu1, float fv1) {
    // fu/fv are fractions of one tile (for a cropped last tile).
    float u0 = tu0 + (tu1 - tu0) * fu0, u1 = tu0 + (tu1 - tu0) * fu1;
    float v0 = tv0 + (tv1 - tv0) * (1 - fv1), v1 = tv0 + (tv1 - tv0) * (1 - fv0);
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}),
                             m.Apply({r.x + r.width, r.y + r.height}),
                             m.Apply({r.x, r.y + r.height})};
    batch.Quad(sprite->texture, corners, color, u0, v0, u1, v1);
  };
  if (drawMode == SpriteDrawMode::Simple) {
    emit(sprite->LocalBounds(), 0, 0, 1, 1);
    return;
  }
  const Rect area = localRect();
  const Vec2 tile = sprite->WorldSize();
  if (tile.x <= 0 || tile.y <= 0) return;
  for (float y = 0; y < area.height - 1e-5f; y += tile.y) {
    const float h = std::min(tile.y, area.height - y);
    for (float x = 0; x < area.width - 1e-5f; x += tile.x) {
      const float w = std::min(tile.x, area.width - x);
      emit({area.x + x, area.y + y, w, h}, 0, 0, w / tile.x, h / tile.y);
    }
  }
}

}  // namespace glint
