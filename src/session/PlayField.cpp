/*
 * Derives the field's world corners from the camera's viewport, plus the values whose change makes
 * those corners stale.
 */
#include "session/PlayField.h"

#include <algorithm>

#include "platform/render/Camera.h"

namespace glint {

PlayFieldCorners PlayFieldFor(const Camera& camera, float widestHalfWidth) {
  const Vec3 viewBottomLeft = camera.ViewportToWorldPoint({0, 0, 0});
  const Vec3 viewTopRight = camera.ViewportToWorldPoint({1, 1, 0});
  const float centre = (viewBottomLeft.x + viewTopRight.x) / 2;
  // A view 16 wide gives a half of 5 for a limit of 5 and 8 for a limit of 10; a negative limit
  // gives 0.
  const float half = std::min((viewTopRight.x - viewBottomLeft.x) / 2, std::max(0.0f, widestHalfWidth));
  return {{centre - half, viewBottomLeft.y}, {centre + half, viewTopRight.y}};
}

ViewShape ViewShapeOf(const Camera& camera) {
  return {camera.orthographicSize, {camera.pixelWidth(), camera.pixelHeight()}, camera.projectionOffset()};
}

}  // namespace glint
