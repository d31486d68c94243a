#include "platform/render/SlicedSpriteRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace glint {

void SlicedSpriteRenderer::Draw(Batcher& batch) {
  if (drawMode != SpriteDrawMode::Tiled || !sprite || color.a <= 0) {
    SpriteRenderer::Draw(batch);
    return;
  }
  const Affine m = gameObject().localToWorld();
  const Rect area = localRect();
  const float texW = static_cast<float>(sprite->textureSize.x);
  const float texH = static_cast<float>(sprite->textureSize.y);
  const float u0 = sprite->rect.x / texW;
  const float u1 = (sprite->rect.x + sprite->rect.width) / texW;
  const float v0 = sprite->rect.y / texH;
  const float v1 = (sprite->rect.y + sprite->rect.height) / texH;
  const float uL = u0 + borderLeft / texW;
  const float uR = u1 - borderRight / texW;
  // Caps keep their world width unless the drawn size is too short for both.
  float capL = borderLeft / sprite->pixelsPerUnit;
  float capR = borderRight / sprite->pixelsPerUnit;
  if (capL + capR > area.width && capL + capR > 0) {
    const float shrink = area.width / (capL + capR);
    capL *= shrink;
    capR *= shrink;
  }
  auto emit = [&](float x0, float x1, float a, float b) {
    if (x1 <= x0) return;
    const Vec2 corners[4] = {m.Apply({x0, area.y}), m.Apply({x1, area.y}),
                             m.Apply({x1, area.y + area.height}),
                             m.Apply({x0, area.y + area.height})};
    float ua = a, ub = b;
    if (flipX) std::swap(ua, ub);
    float va = v0, vb = v1;
    if (flipY) std::swap(va, vb);
    batch.Quad(sprite->texture, corners, color, ua, va, ub, vb);
  };
  const float left = area.x;
  const float right = area.x + area.width;
  emit(left, left + capL, u0, uL);
  emit(left + capL, right - capR, uL, uR);
  emit(right - capR, right, uR, u1);
}

}  // namespace glint
