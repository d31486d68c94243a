#include "platform/ui/RingSectorMesh.h"

#include <algorithm>
#include <cmath>

namespace glint {

namespace {

constexpr float kTwoPi = 2 * kPi;
// Greatest distance, in pixels, between the true circle and the segments drawn for it.
constexpr float kChordError = 0.2f;
constexpr int kMinSegments = 4, kMaxSegments = 512;
constexpr float kInvertFrom = 0.5f;  // "_Ring" y at or above this draws the rest of the circle

}  // namespace

RingSector RingSectorOf(const UiMaterial& material) {
  const Vec4 angle = material.GetVector("_Angle");
  const Vec4 ring = material.GetVector("_Ring");
  RingSector s{angle[0], angle[1], std::clamp(ring[0], 0.0f, 1.0f)};
  if (ring[1] >= kInvertFrom) {
    if (angle[1] - angle[0] <= 0) {
      s.startRadians = 0;
      s.endRadians = kTwoPi;  // nothing swept yet: the whole ring is left
    } else {
      s.startRadians = angle[1];
      s.endRadians = angle[0] + kTwoPi;
    }
  }
  return s;
}

void AddRingSector(UiMesh& mesh, const Rect& rect, const RingSector& sector, Color color,
                   float feather) {
  const float span = std::min(sector.endRadians - sector.startRadians, kTwoPi);
  const float edge = std::min(rect.width, rect.height) * 0.5f;  // where the outer feather ends
  if (!(span > 0) || !(edge > 0) || !(feather > 0)) return;
  const Vec2 c{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
  const bool whole = span >= kTwoPi;

  // Radii: the outer rim fades over one feather inside the rectangle, the inner rim over half a
  // feather either side of its true radius; a hole smaller than that is no hole.
  const float outerSolid = std::max(0.0f, edge - feather);
  const float inner = edge * sector.innerFraction;
  const bool hasHole = inner > feather * 0.5f;
  const float innerSolid = hasHole ? std::min(inner + feather * 0.5f, outerSolid) : 0.0f;
  const float innerClear = hasHole ? inner - feather * 0.5f : 0.0f;

  const float pixels = edge / feather;  // the outer radius in screen pixels
  const float step = 2 * std::acos(std::max(-1.0f, 1 - kChordError / std::max(pixels, 1.0f)));
  const int segments = std::clamp(static_cast<int>(std::ceil(span / std::max(step, 1e-3f))),
                                  kMinSegments, kMaxSegments);
  Color clear = color;
  clear.a = 0;
  const auto at = [&](float r, float a) { return Vec2{c.x + r * std::cos(a), c.y + r * std::sin(a)}; };
  const auto v = [](Vec2 p, Color col) { return UiVertex{p, col, {0, 0}}; };

  for (int i = 0; i < segments; ++i) {
    const float a0 = sector.startRadians + span * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = sector.startRadians + span * static_cast<float>(i + 1) / static_cast<float>(segments);
    const UiVertex body[4] = {v(at(outerSolid, a0), color), v(at(outerSolid, a1), color),
                              v(at(innerSolid, a1), color), v(at(innerSolid, a0), color)};
    mesh.AddQuad(body);
    const UiVertex rim[4] = {v(at(edge, a0), clear), v(at(edge, a1), clear),
                             v(at(outerSolid, a1), color), v(at(outerSolid, a0), color)};
    mesh.AddQuad(rim);
    if (hasHole) {
      const UiVertex hole[4] = {v(at(innerSolid, a0), color), v(at(innerSolid, a1), color),
                                v(at(innerClear, a1), clear), v(at(innerClear, a0), clear)};
      mesh.AddQuad(hole);
    }
  }
  if (whole) return;
  // The two straight ends fade outwards along the circle's tangent.
  const float ends[2] = {sector.startRadians, sector.startRadians + span};
  for (int e = 0; e < 2; ++e) {
    const float a = ends[e];
    const float away = e == 0 ? -feather : feather;
    const Vec2 t{-std::sin(a) * away, std::cos(a) * away};
    const Vec2 o = at(outerSolid, a), in = at(innerSolid, a);
    const UiVertex cap[4] = {v(o, color), v(o + t, clear), v(in + t, clear), v(in, color)};
    mesh.AddQuad(cap);
  }
}

}  // namespace glint
