#include "platform/render/Batcher.h"

namespace glint {

void Batcher::Begin(RenderDevice* device, const Affine& worldToScreen) {
  device_ = device;
  worldToScreen_ = worldToScreen;
  texture_ = kNoTexture;
  vertices_.clear();
  indices_.clear();
  drawCalls_ = 0;
  quads_ = 0;
}

void Batcher::Quad(TextureId texture, const Vec2 corners[4], Color color, float u0, float v0,
                   float u1, float v1) {
  if (texture != texture_ && !vertices_.empty()) Flush();
  texture_ = texture;
  const int base = static_cast<int>(vertices_.size());
  const Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
  for (int i = 0; i < 4; ++i) vertices_.push_back({worldToScreen_.Apply(corners[i]), color, uv[i]});
  const int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
  indices_.insert(indices_.end(), idx, idx + 6);
  ++quads_;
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
