#include "platform/render/LineRenderer.h"

namespace glint {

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
