#pragma once
// The engine benchmarks' sprite: a small white texture made in memory, so that they measure
// the engine and not the asset files.
#include "platform/backend/RenderDevice.h"
#include "platform/render/Sprite.h"

namespace glint::bench {

/// A 64 x 64 white sprite on `device`, whole texture, default pixels per unit.
inline Sprite WhiteSprite(RenderDevice& device) {
  constexpr int kSide = 64;
  ImageRgba img;
  img.width = img.height = kSide;
  img.rgba.assign(kSide * kSide * 4, 255);
  Sprite sprite;
  sprite.texture = device.CreateTexture(img);
  sprite.textureSize = {kSide, kSide};
  sprite.rect = {0, 0, kSide, kSide};
  return sprite;
}

}  // namespace glint::bench
