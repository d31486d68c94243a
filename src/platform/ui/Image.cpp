/*
 * Turns an element's rectangle, sprite and colour into textured quads for the UI mesh. A
 * ring-sector material takes over the whole shape; otherwise the sprite is cut into nine slices,
 * drawn as one box, or drawn in part by the fill amount. Setters mark the vertices dirty
 * themselves, while the plain public fields are compared with the values of the previous check in
 * MeshStale. Positions have y up and texture rows run down, so every path pairs the bottom edge
 * with the larger v.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RingSectorMesh.h"
#include "platform/ui/UiMaterial.h"

namespace glint {

namespace {

// Texture coordinates of a sprite's region: u0, v0 at its top-left, u1, v1 at its bottom-right.
struct UvBox {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Without a sprite or a known texture size the default box spans 0 to 1, which also avoids
// dividing by zero. A 32x32 region at (64, 0) of a 128x128 texture gives u 0.5 to 0.75 and v 0 to
// 0.25.
UvBox UvOf(const Sprite* s) {
  if (!s || s->textureSize.x <= 0 || s->textureSize.y <= 0) return {};
  const auto tw = static_cast<float>(s->textureSize.x), th = static_cast<float>(s->textureSize.y);
  return {s->rect.x / tw, s->rect.y / th, (s->rect.x + s->rect.width) / tw,
          (s->rect.y + s->rect.height) / th};
}

// A quad over [x0, x1] x [y0, y1] (y up) with the matching texture coordinates.
void AddBox(UiMesh& mesh, float x0, float y0, float x1, float y1, float u0, float vBottom, float u1,
            float vTop, Color c) {
  // Empty boxes are dropped here, so callers may pass a zero-width slice without checking.
  if (x1 <= x0 || y1 <= y0) return;
  const UiVertex q[4] = {{{x0, y1}, c, {u0, vTop}},
                         {{x1, y1}, c, {u1, vTop}},
                         {{x1, y0}, c, {u1, vBottom}},
                         {{x0, y0}, c, {u0, vBottom}}};
  mesh.AddQuad(q);
}

// Where a ray from the centre of the square [-1, 1]^2 at `angle` leaves it.
Vec2 SquareEdge(float angle) {
  const float cs = std::cos(angle), sn = std::sin(angle);
  const float m = std::max(std::fabs(cs), std::fabs(sn));
  return {cs / m, sn / m};
}

}  // namespace

void Image::SetSprite(Sprite* sprite) {
  if (sprite == sprite_) return;
  sprite_ = sprite;
  SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
  // Clamped before the comparison, so 1.5 on an already full image changes nothing and rebuilds
  // nothing.
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  SetVerticesDirty();
}

// A sprite 100 pixels wide at multiplier 2 makes the element 50 units wide. Without a sprite the
// size stays as it is.
void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite_ || !rt) return;
  const float m = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
  rt->SetSizeWithCurrentAnchors(true, sprite_->rect.width / m);
  rt->SetSizeWithCurrentAnchors(false, sprite_->rect.height / m);
}

TextureId Image::texture() const {
  // Matches PopulateMesh, where the ring ignores the sprite.
  if (material && material->shader() == UiShader::RingSector) return kNoTexture;
  return sprite_ ? sprite_->texture : kNoTexture;
}

void Image::VisitReferences(ReferenceVisitor&) {}  // sprites and materials are shared assets

float Image::PixelInUnits() const {
  const float s = std::fabs(gameObject().lossyScale().x);
  // At a scale of 2 pixels per unit, one pixel is 0.5 units; a zero scale yields 0 instead of a
  // division by zero.
  return s > 0 ? 1.0f / s : 0.0f;
}

// Answers true once for a change, because the new values are stored before returning. The sprite
// and fill amount are absent as their setters report changes. The pixel size stays 0 without the
// ring shader, so scaling an ordinary image doesn't rebuild it.
bool Image::MeshStale() {
  const bool ring = material && material->shader() == UiShader::RingSector;
  const float pixel = ring ? PixelInUnits() : 0.0f;
  const Made now{type, fillMethod, fillOrigin, fillClockwise, preserveAspect,
                 {sliceLeft, sliceBottom, sliceRight, sliceTop, pixelsPerUnitMultiplier}, pixel};
  const bool same = now.type == made_.type && now.fillMethod == made_.fillMethod &&
                    now.fillOrigin == made_.fillOrigin && now.fillClockwise == made_.fillClockwise &&
                    now.preserveAspect == made_.preserveAspect &&
                    std::equal(std::begin(now.slice), std::end(now.slice), std::begin(made_.slice)) &&
                    // the ring's feather follows the drawn scale; small drifts do not show
                    std::fabs(now.pixel - made_.pixel) <= made_.pixel * 0.02f;
  made_ = now;
  return !same;
}

Rect Image::DrawnRect() const {
  const RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  if (!preserveAspect || !sprite_ || sprite_->rect.width <= 0 || sprite_->rect.height <= 0 ||
      r.width <= 0 || r.height <= 0)
    return r;
  const float aspect = sprite_->rect.width / sprite_->rect.height;
  const Vec2 pivot = rt->pivot();
  // The spare space is shared out by the pivot: a square sprite in a 200x100 rectangle becomes 100
  // wide and moves right by 50 at pivot 0.5, or stays at the left edge at pivot 0.
  if (r.width / r.height > aspect) {
    const float w = r.height * aspect;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  } else {
    const float h = r.width / aspect;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  }
  return r;
}

void Image::PopulateMesh(UiMesh& mesh) {
  const Color c = color();
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  if (material && material->shader() == UiShader::RingSector) {
    AddRingSector(mesh, rt->rect(), RingSectorOf(*material), c, PixelInUnits());
    return;
  }
  const UvBox uv = UvOf(sprite_);

  // Slicing uses the full rectangle, so preserveAspect has no effect here. A sliced image without
  // a sprite falls through to the plain box.
  if (type == Type::Sliced && sprite_) {
    const Rect r = rt->rect();
    const float m = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
    // One non-zero field replaces all four sprite borders, so the others then count as zero.
    const bool own = sliceLeft != 0 || sliceBottom != 0 || sliceRight != 0 || sliceTop != 0;
    const float bl = own ? sliceLeft : sprite_->border[0], bb = own ? sliceBottom : sprite_->border[1];
    const float br = own ? sliceRight : sprite_->border[2], bt = own ? sliceTop : sprite_->border[3];
    float left = bl / m, right = br / m, bottom = bb / m, top = bt / m;
    // A rectangle smaller than its borders shrinks them alike rather than overlapping them.
    if (left + right > r.width && left + right > 0) {
      // Borders of 30 and 30 in a width of 40 become 20 each and the middle column vanishes. Only
      // positions shrink; the texture coordinates below still use the full pixel borders.
      const float k = r.width / (left + right);
      left *= k;
      right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
      const float k = r.height / (bottom + top);
      bottom *= k;
      top *= k;
    }
    const float tw = sprite_->textureSize.x > 0 ? static_cast<float>(sprite_->textureSize.x) : 1;
    const float th = sprite_->textureSize.y > 0 ? static_cast<float>(sprite_->textureSize.y) : 1;
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    const float us[4] = {uv.u0, uv.u0 + bl / tw, uv.u1 - br / tw, uv.u1};
    // v grows downwards in the texture: the element's bottom is the region's bottom row.
    const float vs[4] = {uv.v1, uv.v1 - bb / th, uv.v0 + bt / th, uv.v0};
    // Corners keep their size, edges stretch along one axis and the centre along both.
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        AddBox(mesh, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1], c);
    return;
  }

  const Rect r = DrawnRect();
  const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
  if (type != Type::Filled) {
    AddBox(mesh, x0, y0, x1, y1, uv.u0, uv.v1, uv.u1, uv.v0, c);
    return;
  }
  const float t = fillAmount_;
  if (t <= 0) return;
  switch (fillMethod) {
    case FillMethod::Horizontal:
      // The texture is cut along with the box, so the picture is uncovered rather than squeezed:
      // at 0.25, a 200-unit width shows its last 50 units. Any origin other than 1 fills from the
      // left.
      if (fillOrigin == 1) {
        AddBox(mesh, x1 - r.width * t, y0, x1, y1, uv.u1 - (uv.u1 - uv.u0) * t, uv.v1, uv.u1, uv.v0, c);
      } else {
        AddBox(mesh, x0, y0, x0 + r.width * t, y1, uv.u0, uv.v1, uv.u0 + (uv.u1 - uv.u0) * t, uv.v0, c);
      }
      return;
    case FillMethod::Vertical:
      if (fillOrigin == 1) {
        AddBox(mesh, x0, y1 - r.height * t, x1, y1, uv.u0, uv.v0 + (uv.v1 - uv.v0) * t, uv.u1, uv.v0, c);
      } else {
        AddBox(mesh, x0, y0, x1, y0 + r.height * t, uv.u0, uv.v1, uv.u1, uv.v1 - (uv.v1 - uv.v0) * t, c);
      }
      return;
    case FillMethod::Radial360: {
      // Swept in the unit square, so each quarter of the amount is a quarter of the picture
      // whatever the rectangle's shape; triangles go out as quads with a repeated corner.
      constexpr float kOriginAngle[4] = {-kPi / 2, 0, kPi / 2, kPi};
      const float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
      // Angles grow anticlockwise with y up, so a clockwise fill sweeps negative.
      const float sweep = (fillClockwise ? -1.0f : 1.0f) * 2 * kPi * t;
      const auto place = [&](Vec2 s) {
        const float fx = (s.x + 1) * 0.5f, fy = (s.y + 1) * 0.5f;
        return UiVertex{{x0 + r.width * fx, y0 + r.height * fy}, c,
                        {uv.u0 + (uv.u1 - uv.u0) * fx, uv.v1 - (uv.v1 - uv.v0) * fy}};
      };
      const UiVertex centre = place({0, 0});
      float from = start;
      const float end = start + sweep;
      const float dir = sweep < 0 ? -1.0f : 1.0f;
      while (dir * (end - from) > 1e-6f) {
        // The next corner of the square in the sweep's direction, or the end if sooner.
        const float quarter = kPi / 2;
        // Corners lie at 45 degrees plus whole quarters, so k is whole at a corner. A clockwise
        // quarter from the bottom starts at k = -1.5, goes to the bottom-left corner at -2, then
        // stops at the left side's middle, the end. The small tolerance makes a start on a corner
        // choose the next one; rounding could otherwise pick the same corner and stall the loop.
        const float k = (from - kPi / 4) / quarter;
        const float nextK = dir > 0 ? std::floor(k + 1e-5f) + 1 : std::ceil(k - 1e-5f) - 1;
        float to = kPi / 4 + nextK * quarter;
        if (dir * (to - end) > 0) to = end;
        const UiVertex a = place(SquareEdge(from)), b = place(SquareEdge(to));
        const UiVertex q[4] = {centre, a, b, b};
        mesh.AddQuad(q);
        from = to;
      }
      return;
    }
  }
}

}  // namespace glint
