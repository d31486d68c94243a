#include "platform/render/TextRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace glint {

TextRenderer::TextRenderer(const TextRenderer& other)
    : ComponentT<TextRenderer, Renderer>(other),
      font(other.font),
      pixelSize(other.pixelSize),
      height(other.height),
      color(other.color),
      pivot(other.pivot),
      text_(other.text_) {}  // the clone rasterises its own texture

TextRenderer::~TextRenderer() = default;

void TextRenderer::OnDestroy() {
  Resources* res = Resources::Instance();
  if (res && res->render() && texture_ != kNoTexture) res->render()->DestroyTexture(texture_);
  texture_ = kNoTexture;
}

void TextRenderer::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  dirty_ = true;
}

void TextRenderer::Refresh() {
  if (!dirty_) return;
  dirty_ = false;
  Resources* res = Resources::Instance();
  if (!res || !res->render()) {
    // No device: keep a size estimate so layout and hit tests still work in tests.
    pixels_ = {static_cast<int>(text_.size()) * pixelSize / 2, pixelSize};
    return;
  }
  RenderDevice& dev = *res->render();
  if (texture_ != kNoTexture) dev.DestroyTexture(texture_);
  texture_ = kNoTexture;
  std::string error;
  texture_ = dev.CreateTextTexture(res->FontPath(font), pixelSize, text_, pixels_, error);
  if (!error.empty()) LogLine("text not drawn: " + error);
}

Vec2 TextRenderer::worldSize() {
  Refresh();
  if (pixels_.y <= 0 || text_.empty()) return {};
  const float scale = height / static_cast<float>(pixels_.y);
  return {pixels_.x * scale, height};
}

Rect TextRenderer::bounds() {
  const Vec2 size = worldSize();
  const Vec3 s = gameObject().lossyScale();
  const Vec3 p = gameObject().position();
  const float w = size.x * std::abs(s.x), h = size.y * std::abs(s.y);
  return {p.x - pivot.x * w, p.y - pivot.y * h, w, h};
}

bool TextRenderer::WorldBounds(Rect& out) {
  const Vec2 size = worldSize();
  out = TransformedBounds(gameObject().localToWorld(),
                          {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y});
  return true;
}

void TextRenderer::Draw(Batcher& batch) {
  Refresh();
  if (texture_ == kNoTexture || color.a <= 0) return;
  const Vec2 size = worldSize();
  const Affine m = gameObject().localToWorld();
  const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
  const Vec2 corners[4] = {m.Apply({x0, y0}), m.Apply({x0 + size.x, y0}),
                           m.Apply({x0 + size.x, y0 + size.y}), m.Apply({x0, y0 + size.y})};
  batch.Quad(texture_, corners, color, 0, 0, 1, 1);
}

}  // namespace glint
