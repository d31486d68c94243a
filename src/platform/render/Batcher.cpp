#include "platform/render/Batcher.h"

#include <algorithm>
#include <utility>

namespace glint {

void Batcher::Begin(RenderDevice* device, const Affine& worldToScreen) {
  device_ = device;
  worldToScreen_ = worldToScreen;
  limited_ = false;
  texture_ = kNoTexture;
  vertices_.clear();
  indices_.clear();
  drawCalls_ = 0;
  quads_ = 0;
}

void Batcher::Quad(TextureId texture, const Vec2 corners[4], Color color, float u0, float v0,
                   float u1, float v1) {
  Vec2 screen[4];
  for (int i = 0; i < 4; ++i) screen[i] = worldToScreen_.Apply(corners[i]);
  ++quads_;
  // Upright on screen: the bottom edge (first to second corner) runs along x, the sides along y.
  if (uprightRects_ && screen[0].y == screen[1].y && screen[2].y == screen[3].y &&
      screen[1].x == screen[2].x && screen[0].x == screen[3].x) {
    Flush();  // keeps the drawing order
    UprightRect rect;
    rect.color = color;
    // Corners 0 and 1 carry u0 and u1, corners 3 and 0 carry v0 (top of picture) and v1.
    rect.u0 = u0;
    rect.u1 = u1;
    rect.v0 = v0;
    rect.v1 = v1;
    rect.left = screen[0].x;
    rect.right = screen[1].x;
    if (rect.right < rect.left) {  // mirrored left to right
      std::swap(rect.left, rect.right);
      std::swap(rect.u0, rect.u1);
    }
    rect.top = screen[3].y;
    rect.bottom = screen[0].y;
    if (rect.bottom < rect.top) {  // mirrored top to bottom
      std::swap(rect.top, rect.bottom);
      std::swap(rect.v0, rect.v1);
    }
    if (device_) {
      device_->DrawUprightRect(texture, rect);
      ++drawCalls_;
    }
    return;
  }
  if (texture != texture_ && !vertices_.empty()) Flush();
  texture_ = texture;
  const int base = static_cast<int>(vertices_.size());
  const Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
  for (int i = 0; i < 4; ++i) vertices_.push_back({screen[i], color, uv[i]});
  const int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
  indices_.insert(indices_.end(), idx, idx + 6);
}

void Batcher::Flush() {
  if (vertices_.empty()) return;
  if (device_) {
    device_->DrawGeometry(texture_, vertices_, indices_);
    ++drawCalls_;
  }
  vertices_.clear();
  indices_.clear();
}

}  // namespace glint
