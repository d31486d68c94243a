#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace glint {

namespace {
// A drawn size this close to a whole number of tiles has no sliver of a tile at its end.
constexpr float kTileSlack = 1e-4f;
}  // namespace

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
  return TransformedBounds(m, localRect());
}

bool SpriteRenderer::WorldBounds(Rect& out) {
  out = bounds();
  return true;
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
  // Whole tiles across the area, the last of each row and column cropped.
  const int columns = static_cast<int>(std::ceil(area.width / tile.x - kTileSlack));
  const int rows = static_cast<int>(std::ceil(area.height / tile.y - kTileSlack));
  int firstColumn = 0, lastColumn = columns - 1, firstRow = 0, lastRow = rows - 1;
  if (batch.limitsVisibility()) {
    // Only the tiles in view: the visible area brought back into the sprite's own units.
    const Rect seen = TransformedBounds(m.Inverse(), batch.visibleArea());
    firstColumn = std::max(firstColumn, static_cast<int>(std::floor((seen.x - area.x) / tile.x)));
    lastColumn = std::min(lastColumn, static_cast<int>(std::floor((seen.x + seen.width - area.x) / tile.x)));
    firstRow = std::max(firstRow, static_cast<int>(std::floor((seen.y - area.y) / tile.y)));
    lastRow = std::min(lastRow, static_cast<int>(std::floor((seen.y + seen.height - area.y) / tile.y)));
  }
  for (int row = firstRow; row <= lastRow; ++row) {
    const float y = static_cast<float>(row) * tile.y;
    const float h = std::min(tile.y, area.height - y);
    for (int column = firstColumn; column <= lastColumn; ++column) {
      const float x = static_cast<float>(column) * tile.x;
      const float w = std::min(tile.x, area.width - x);
      emit({area.x + x, area.y + y, w, h}, 0, 0, w / tile.x, h / tile.y);
    }
  }
}

}  // namespace glint
