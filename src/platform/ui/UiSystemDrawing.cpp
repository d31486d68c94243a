// The UI system's drawing: each canvas's graphics in order, batched by texture and clip, under
// the masks and the canvas groups' fading, after the world (see UiSystem.h).
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/ScreenSpace.h"
#include "platform/core/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiMaterial.h"
#include "platform/ui/UiSystemParts.h"

namespace glint {

using ui_parts::LiveComponent;
using ui_parts::OutputBounds;

namespace {

// A rectangle's two edges on one axis, the lower first, each with its texture coordinate: a
// mirrored graphic has them the other way round.
void OrderEdges(float& low, float& high, float& uvLow, float& uvHigh) {
  if (high < low) {
    std::swap(low, high);
    std::swap(uvLow, uvHigh);
  }
}

}  // namespace

void UiSystem::PrepareTextsUnder(GameObject& o) {
  for (const auto& c : o.components()) {
    if (auto* text = dynamic_cast<Text*>(c.get()); text && !text->destroyed()) text->PrepareGlyphs();
  }
  for (GameObject* child : o.children()) PrepareTextsUnder(*child);
}

void UiSystem::PrepareTexts() {
  glyphs_->BeginSweep();
  for (const Canvas* canvas : canvases_) PrepareTextsUnder(canvas->gameObject());
  glyphs_->EndSweep();
  glyphs_->UploadAll();
}

UiSystem::Clip UiSystem::ClipOf(const GameObject& maskObject, Vec2i screen) {
  const RectTransform* rt = maskObject.GetComponent<RectTransform>();
  if (!rt) return {};
  const Rect b = OutputBounds(*rt, screen);
  const int x0 = static_cast<int>(std::floor(b.x)), y0 = static_cast<int>(std::floor(b.y));
  const int x1 = static_cast<int>(std::ceil(b.x + b.width)), y1 = static_cast<int>(std::ceil(b.y + b.height));
  return {true, x0, y0, x1 - x0, y1 - y0};
}

void UiSystem::Draw() {
  // Placed even without a device, so a test that draws nothing still sees where it goes.
  focus_.PlaceHighlight();
  if (!device_) return;
  const Vec2i screen = device_->OutputSize();
  CollectCanvases(screen);
  // The first frame, and the first after a resize (every text's size changes with the
  // canvas's scale), make the atlases whole; the frames after them draw from what is there.
  if (screen != textsPreparedFor_) {
    textsPreparedFor_ = screen;
    PrepareTexts();
  }
  ++drawFrame_;
  drawCalls_ = 0;
  quads_ = 0;
  vertices_.clear();
  indices_.clear();
  batchTexture_ = kNoTexture;
  batchClip_ = {};
  for (Canvas* canvas : canvases_) DrawObject(canvas->gameObject(), 1.0f, {}, screen);
  Flush();
  if (deviceClip_.on) {
    device_->SetClipRect(0, 0, 0, 0);
    deviceClip_ = {};
  }
  if (Trace::Instance().enabled()) ReportHiddenButtons();
}

void UiSystem::DrawObject(GameObject& o, float alpha, Clip clip, Vec2i screen) {
  if (!o.activeInHierarchy()) return;
  if (const auto* group = LiveComponent<CanvasGroup>(o)) alpha *= group->alpha;
  if (alpha <= 0) return;  // a faded-out subtree draws nothing
  if (LiveComponent<RectMask>(o)) {
    const Clip mask = ClipOf(o, screen);
    clip = clip.on ? Intersect(clip, mask) : mask;
    if (clip.width <= 0 || clip.height <= 0) return;  // nothing of it can show
  }
  for (const auto& c : o.components()) {
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->destroyed())
      DrawGraphic(*g, alpha, clip, screen);
  }
  if (Trace::Instance().enabled()) {
    if (const auto* button = o.GetComponent<Button>()) NoteButton(*button, screen);
  }
  for (GameObject* child : o.children()) DrawObject(*child, alpha, clip, screen);
}

void UiSystem::DrawGraphic(Graphic& g, float alpha, const Clip& clip, Vec2i screen) {
  if (g.color().a <= 0) return;
  const UiMesh& mesh = g.mesh();  // first: it may change the texture (a text's atlas)
  const std::vector<UiVertex>& in = mesh.vertices();
  if (in.size() < 4) return;
  const TextureId texture = g.texture();
  if (!vertices_.empty() && (texture != batchTexture_ || !(clip == batchClip_))) Flush();
  batchTexture_ = texture;
  batchClip_ = clip;

  Affine m = g.gameObject().localToWorld();
  // Unrotated quads go out on whole pixels. Glyphs are laid out in whole pixels from the
  // pivot, so a text is then drawn texel for pixel; and the pieces of a sliced image meet on
  // one pixel edge, where fractional edges can be blended twice by a software rasteriser
  // (a visible seam while the element fades). Ring meshes keep their exact feather.
  const bool snap = m.b == 0 && m.c == 0 && !(g.material && g.material->shader() == UiShader::RingSector);
  if (snap && dynamic_cast<const Text*>(&g)) {
    m.tx = std::round(m.tx);
    m.ty = std::round(m.ty);
  }
  const Color tint = g.tint();
  const std::size_t base = vertices_.size();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const UiVertex& v : in) {
    Vec2 p = ScreenToOutput(m.Apply(v.position), screen);
    if (snap) p = {std::round(p.x), std::round(p.y)};
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
    vertices_.push_back({p,
                         {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b,
                          v.color.a * tint.a * alpha},
                         v.uv});
  }
  // Nothing of it on the screen or inside the clip: drop it again.
  float cx0 = 0, cy0 = 0, cx1 = static_cast<float>(screen.x), cy1 = static_cast<float>(screen.y);
  if (clip.on) {
    cx0 = std::max(cx0, static_cast<float>(clip.x));
    cy0 = std::max(cy0, static_cast<float>(clip.y));
    cx1 = std::min(cx1, static_cast<float>(clip.x + clip.width));
    cy1 = std::min(cy1, static_cast<float>(clip.y + clip.height));
  }
  if (x1 <= cx0 || x0 >= cx1 || y1 <= cy0 || y0 >= cy1) {
    vertices_.resize(base);
    return;
  }
  const int quads = static_cast<int>(in.size() / 4);
  quads_ += quads;
  if (snap && uprightRects_ && device_->PrefersUprightRects()) {
    // Upright quads are copied as rectangles; the others (a gradient's corners) stay
    // triangles. Either way in the order they come: a rectangle first sends what the batch
    // gathered before it.
    graphicScratch_.assign(vertices_.begin() + static_cast<std::ptrdiff_t>(base), vertices_.end());
    vertices_.resize(base);
    for (int q = 0; q < quads; ++q) {
      const Vertex* quad = &graphicScratch_[static_cast<std::size_t>(q) * 4];
      if (DrawAsRect(texture, quad, clip)) continue;
      const int b = static_cast<int>(vertices_.size());
      vertices_.insert(vertices_.end(), quad, quad + 4);
      const int idx[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
      indices_.insert(indices_.end(), idx, idx + 6);
    }
    return;
  }
  for (int q = 0; q < quads; ++q) {
    const int b = static_cast<int>(base) + q * 4;
    const int idx[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
    indices_.insert(indices_.end(), idx, idx + 6);
  }
}

bool UiSystem::DrawAsRect(TextureId texture, const Vertex* v, const Clip& clip) {
  // Corners top-left, top-right, bottom-right, bottom-left: the edges along the axes, the
  // texture window along them too, one colour.
  if (v[0].position.y != v[1].position.y || v[2].position.y != v[3].position.y ||
      v[0].position.x != v[3].position.x || v[1].position.x != v[2].position.x) return false;
  if (v[0].uv.y != v[1].uv.y || v[2].uv.y != v[3].uv.y || v[0].uv.x != v[3].uv.x || v[1].uv.x != v[2].uv.x)
    return false;
  if (!(v[0].color == v[1].color) || !(v[0].color == v[2].color) || !(v[0].color == v[3].color)) return false;
  UprightRect rect;
  rect.color = v[0].color;
  rect.left = v[0].position.x;
  rect.right = v[1].position.x;
  rect.u0 = v[0].uv.x;
  rect.u1 = v[1].uv.x;
  OrderEdges(rect.left, rect.right, rect.u0, rect.u1);
  rect.top = v[0].position.y;
  rect.bottom = v[3].position.y;
  rect.v0 = v[0].uv.y;
  rect.v1 = v[3].uv.y;
  OrderEdges(rect.top, rect.bottom, rect.v0, rect.v1);
  Flush();  // what was gathered before goes first
  ApplyClip(clip);
  device_->DrawUprightRect(texture, rect);
  ++drawCalls_;
  return true;
}

void UiSystem::ApplyClip(const Clip& clip) {
  if (clip == deviceClip_) return;
  if (clip.on) {
    device_->SetClipRect(clip.x, clip.y, clip.width, clip.height);
  } else {
    device_->SetClipRect(0, 0, 0, 0);
  }
  deviceClip_ = clip;
}

void UiSystem::Flush() {
  if (vertices_.empty()) return;
  ApplyClip(batchClip_);
  if (!indices_.empty()) {
    device_->DrawGeometry(batchTexture_, vertices_, indices_);
    ++drawCalls_;
  }
  vertices_.clear();
  indices_.clear();
}

UiSystem::Clip UiSystem::Intersect(const Clip& a, const Clip& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {true, x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// ---- button rectangles for the trace ----

}  // namespace glint
