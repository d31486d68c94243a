#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

namespace glint {

bool LineRenderer::WorldBounds(Rect& out) {
  if (positions_.empty()) {
    out = {};
    return true;
  }
  float x0 = positions_[0].x, x1 = x0, y0 = positions_[0].y, y1 = y0;
  for (const Vec3& p : positions_) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  const float half = std::fabs(widthMultiplier) / 2;  // the band's sides stand out this far
  out = {x0 - half, y0 - half, x1 - x0 + 2 * half, y1 - y0 + 2 * half};
  return true;
}

void LineRenderer::Draw(Batcher& batch) {
  if (positions_.size() < 2 || color.a <= 0) return;
  float total = 0;
  for (std::size_t i = 1; i < positions_.size(); ++i)
    total += (positions_[i].xy() - positions_[i - 1].xy()).Length();
  if (total <= 0) return;
  const TextureId tex = texture ? texture->texture : kNoTexture;
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
  if (texture && texture->textureSize.x > 0) {
    u0 = texture->rect.x / texture->textureSize.x;
    u1 = (texture->rect.x + texture->rect.width) / texture->textureSize.x;
    v0 = texture->rect.y / texture->textureSize.y;
    v1 = (texture->rect.y + texture->rect.height) / texture->textureSize.y;
  }
  const float half = widthMultiplier / 2;
  float run = 0;
  for (std::size_t i = 1; i < positions_.size(); ++i) {
    const Vec2 a = positions_[i - 1].xy(), b = positions_[i].xy();
    const Vec2 d = b - a;
    const float len = d.Length();
    if (len <= 0) continue;
    const Vec2 n{-d.y / len * half, d.x / len * half};
    const float ua = u0 + (u1 - u0) * (run / total);
    run += len;
    const float ub = u0 + (u1 - u0) * (run / total);
    // Corners: start-right, end-right, end-left, start-left; u runs along the line.
    const Vec2 corners[4] = {a - n, b - n, b + n, a + n};
    batch.Quad(tex, corners, color, ua, v0, ub, v1);
  }
}

}  // namespace glint
