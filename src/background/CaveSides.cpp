#include "background/CaveSides.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace glint {

void CaveSides::VisitReferences(ReferenceVisitor& visit) {
  visit(bottomLeftTrans);
  visit(topRightTrans);
  visit(leftSide);
  visit(rightSide);
}

void CaveSides::LateUpdate() { Refit(); }

void CaveSides::Refit() {
  const Camera* camera = Camera::main();
  if (!camera || !bottomLeftTrans || !topRightTrans) return;
  const Vec3 viewBottomLeft = camera->ViewportToWorldPoint({0, 0, 0});
  const Vec3 viewTopRight = camera->ViewportToWorldPoint({1, 1, 0});
  const float fieldLeft = bottomLeftTrans->position().x;
  const float fieldRight = topRightTrans->position().x;
  const float bottom = viewBottomLeft.y - kViewMargin;
  const float top = viewTopRight.y + kViewMargin;
  // The left panel's inner edge is the field's left edge and it grows outward; the right one
  // mirrors it, so each wall keeps the same stone against it whatever the window's width.
  Cover(leftSide, viewBottomLeft.x - kViewMargin, fieldLeft, bottom, top, false);
  Cover(rightSide, fieldRight, viewTopRight.x + kViewMargin, bottom, top, true);
}

void CaveSides::Cover(SpriteRenderer* side, float x0, float x1, float y0, float y1, bool fromRight) {
  if (!side) return;
  const bool visible = side->sprite && x1 - x0 > kViewMargin + kMinSideWidth;
  if (side->enabled() != visible) side->SetEnabled(visible);
  if (!visible) return;
  GameObject& object = side->gameObject();
  const Vec3 scale = object.localScale();
  const Vec2 tile = side->sprite->WorldSize();
  const Vec2 period{tile.x * std::fabs(scale.x), tile.y * std::fabs(scale.y)};
  if (period.x <= 0 || period.y <= 0) return;
  // Whole tiles in both directions, from an inner edge fixed in x and a foot on a world
  // multiple of the tile's height, so the stone does not slide as the view climbs.
  const float width = std::ceil((x1 - x0) / period.x) * period.x;
  const float left = fromRight ? x0 : x1 - width;
  const float foot = std::floor(y0 / period.y) * period.y;
  const float height = std::ceil((y1 - foot) / period.y) * period.y;
  side->size = {width / std::fabs(scale.x), height / std::fabs(scale.y)};
  const Vec2 pivot = side->sprite->pivot;
  object.SetPosition({left + pivot.x * width, foot + pivot.y * height, object.position().z});
}

}  // namespace glint
