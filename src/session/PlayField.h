#pragma once
// The play field: the part of the view the climb happens in, between the two lava walls. On a
// phone or tablet it is the whole view the camera fit gives; a window wider than the widest
// tablet keeps the field at that tablet's width, centred, and the rest of the view on either
// side belongs to the cave scenery beyond the walls. Its corners are what the view-corner
// markers stand on, so obstacles, spawning, the lava walls and the bricks all follow it.
#include "platform/Math.h"

namespace glint {

class Camera;

struct PlayFieldCorners {
  Vec2 bottomLeft;
  Vec2 topRight;
};

/// The field's corners for the camera's current fit: the view's bottom and top edges, and the
/// view's width cut down to `widestHalfWidth` on each side of the view's centre.
PlayFieldCorners PlayFieldFor(const Camera& camera, float widestHalfWidth);

/// What decides the field's corners relative to the camera: when any of it changes (a resize,
/// a rotation, fullscreen), the corners have to be placed again.
struct ViewShape {
  float orthographicSize = 0;
  Vec2i pixelSize;
  Vec2 projectionOffset;
  constexpr bool operator==(const ViewShape&) const = default;
};

ViewShape ViewShapeOf(const Camera& camera);

}  // namespace glint
