// Shapes as signed distance functions in pixel space (x right, y down): negative inside, in pixels.
// A distance field gives anti-aliased edges, outlines, soft shading and glows from one description.
#pragma once

#include <functional>
#include <vector>

#include "math2d.h"

namespace assetgen {

struct Shape {
    std::function<float(Vec2)> sdf;
    Box bounds;  // conservative box outside of which sdf > 0
};

// Primitives.
Shape circle(Vec2 centre, float radius);
Shape ellipse(Vec2 centre, Vec2 radii);
Shape roundRect(Vec2 min, Vec2 max, float cornerRadius);
Shape capsule(Vec2 a, Vec2 b, float radius);
Shape polygon(std::vector<Vec2> points);
Shape polyline(std::vector<Vec2> points, float halfWidth);
Shape ring(Vec2 centre, float radius, float halfWidth);
// Arc of a circle from angle a0 to a1 (radians, clockwise on screen), stroked with round caps.
Shape arc(Vec2 centre, float radius, float a0, float a1, float halfWidth);
// Quadratic Bezier from p0 over control c to p1, stroked with round caps.
Shape curve(Vec2 p0, Vec2 c, Vec2 p1, float halfWidth);
// Star or regular polygon: n points alternating outer and inner radius, first point at `rotation`.
Shape star(Vec2 centre, float outerRadius, float innerRadius, int points, float rotation);
// Closed outline through `points` rounded by `cornerRadius` (the polygon shrunk, then grown back).
Shape roundedPolygon(std::vector<Vec2> points, float cornerRadius);

// Combinators.
Shape unite(const Shape& a, const Shape& b);
Shape unite(const std::vector<Shape>& shapes);
Shape smoothUnite(const Shape& a, const Shape& b, float k);
Shape intersect(const Shape& a, const Shape& b);
Shape subtract(const Shape& a, const Shape& b);
Shape offset(const Shape& a, float grow);  // grow > 0 fattens, < 0 thins
Shape translated(const Shape& a, Vec2 d);
Shape rotated(const Shape& a, Vec2 pivot, float radians);
Shape scaled(const Shape& a, Vec2 pivot, float factor);
Shape mirroredX(const Shape& a, float axisX);
Shape outlineOf(const Shape& a, float halfWidth);  // band of `halfWidth` either side of the edge
// Horizontal half-plane: inside where y > lineY (below the line on screen).
Shape below(float lineY, const Box& extent);
Shape above(float lineY, const Box& extent);

}  // namespace assetgen
