// Paints: what colour a filled shape takes at each pixel (solid, linear and radial gradients).
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "color.h"

namespace assetgen {

using Paint = std::function<Color(Vec2)>;
using Stops = std::vector<std::pair<float, Color>>;  // positions 0..1, ascending

Color sampleStops(const Stops& stops, float t);

Paint solid(Color c);
// Gradient along the line from p0 (t = 0) to p1 (t = 1), clamped beyond the ends.
Paint linear(Vec2 p0, Vec2 p1, Stops stops);
Paint linear(Vec2 p0, Vec2 p1, Color c0, Color c1);
// Gradient by distance from the centre, t = distance / radius.
Paint radial(Vec2 centre, float radius, Stops stops);
Paint radial(Vec2 centre, float radius, Color inner, Color outer);

}  // namespace assetgen
