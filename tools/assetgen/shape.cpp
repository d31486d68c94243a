#include "shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace assetgen {
namespace {

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = dot(ba, ba);
    const float h = len2 > 0.0f ? clamp01(dot(pa, ba) / len2) : 0.0f;
    return length(pa - ba * h);
}

Box boxOf(const std::vector<Vec2>& pts) {
    Box b{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
          std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (Vec2 p : pts) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

}  // namespace

Shape circle(Vec2 c, float r) {
    return {[=](Vec2 p) { return length(p - c) - r; }, Box::around(c, r, r)};
}

Shape ellipse(Vec2 c, Vec2 r) {
    // Gradient-corrected ellipse distance: exact on the edge, good enough off it for anti-aliasing.
    return {[=](Vec2 p) {
                const Vec2 q = p - c;
                const float k0 = length(Vec2{q.x / r.x, q.y / r.y});
                const float k1 = length(Vec2{q.x / (r.x * r.x), q.y / (r.y * r.y)});
                if (k1 <= 1e-6f) return -std::min(r.x, r.y);
                return k0 * (k0 - 1.0f) / k1;
            },
            Box::around(c, r.x, r.y)};
}

Shape roundRect(Vec2 mn, Vec2 mx, float rad) {
    const Vec2 c = (mn + mx) * 0.5f;
    const Vec2 h = (mx - mn) * 0.5f;
    rad = std::min({rad, h.x, h.y});
    return {[=](Vec2 p) {
                const Vec2 q{std::fabs(p.x - c.x) - h.x + rad, std::fabs(p.y - c.y) - h.y + rad};
                const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
                return length(outside) + std::min(std::max(q.x, q.y), 0.0f) - rad;
            },
            Box{mn.x, mn.y, mx.x, mx.y}};
}

Shape capsule(Vec2 a, Vec2 b, float r) {
    Box bx = boxOf({a, b}).grown(r);
    return {[=](Vec2 p) { return segmentDistance(p, a, b) - r; }, bx};
}

Shape polygon(std::vector<Vec2> pts) {
    const Box bx = boxOf(pts);
    return {[pts = std::move(pts)](Vec2 p) {
                float d = std::numeric_limits<float>::max();
                bool inside = false;
                const size_t n = pts.size();
                for (size_t i = 0, j = n - 1; i < n; j = i++) {
                    const Vec2 a = pts[j], b = pts[i];
                    d = std::min(d, segmentDistance(p, a, b));
                    if (((b.y > p.y) != (a.y > p.y)) && (p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x))
                        inside = !inside;
                }
                return inside ? -d : d;
            },
            bx};
}

Shape polyline(std::vector<Vec2> pts, float hw) {
    const Box bx = boxOf(pts).grown(hw);
    return {[pts = std::move(pts), hw](Vec2 p) {
                float d = std::numeric_limits<float>::max();
                for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, segmentDistance(p, pts[i - 1], pts[i]));
                return d - hw;
            },
            bx};
}

Shape ring(Vec2 c, float r, float hw) {
    return {[=](Vec2 p) { return std::fabs(length(p - c) - r) - hw; }, Box::around(c, r + hw, r + hw)};
}

Shape arc(Vec2 c, float r, float a0, float a1, float hw) {
    std::vector<Vec2> pts;
    const int steps = std::max(8, static_cast<int>(std::fabs(a1 - a0) * r / 3.0f));
    for (int i = 0; i <= steps; ++i) pts.push_back(polar(c, r, lerp(a0, a1, static_cast<float>(i) / steps)));
    return polyline(std::move(pts), hw);
}

Shape curve(Vec2 p0, Vec2 c, Vec2 p1, float hw) {
    std::vector<Vec2> pts;
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        pts.push_back(lerp(lerp(p0, c, t), lerp(c, p1, t), t));
    }
    return polyline(std::move(pts), hw);
}

Shape star(Vec2 c, float ro, float ri, int n, float rot) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 2 * n; ++i) pts.push_back(polar(c, (i % 2 == 0) ? ro : ri, rot + kPi * i / n));
    return polygon(std::move(pts));
}

Shape roundedPolygon(std::vector<Vec2> pts, float r) { return offset(offset(polygon(std::move(pts)), -r), r); }

Shape unite(const Shape& a, const Shape& b) {
    return {[fa = a.sdf, fb = b.sdf](Vec2 p) { return std::min(fa(p), fb(p)); }, a.bounds.united(b.bounds)};
}

Shape unite(const std::vector<Shape>& shapes) {
    Box bx = shapes.front().bounds;
    for (const Shape& s : shapes) bx = bx.united(s.bounds);
    std::vector<Shape> copy = shapes;
    return {[copy](Vec2 p) {
                float d = std::numeric_limits<float>::max();
                for (const Shape& s : copy) {
                    // Skip parts whose box is farther away than the nearest edge found so far:
                    // outside its box a part's field is at least the distance to the box.
                    const float bx = std::max({s.bounds.x0 - p.x, p.x - s.bounds.x1, 0.0f});
                    const float by = std::max({s.bounds.y0 - p.y, p.y - s.bounds.y1, 0.0f});
                    const float boxDistance = std::max(bx, by);
                    if (boxDistance > 0.0f && boxDistance >= d) continue;
                    d = std::min(d, s.sdf(p));
                }
                return d;
            },
            bx};
}

Shape smoothUnite(const Shape& a, const Shape& b, float k) {
    return {[fa = a.sdf, fb = b.sdf, k](Vec2 p) {
                const float da = fa(p), db = fb(p);
                const float h = clamp01(0.5f + 0.5f * (db - da) / k);
                return lerp(db, da, h) - k * h * (1.0f - h);
            },
            a.bounds.united(b.bounds).grown(k)};
}

Shape intersect(const Shape& a, const Shape& b) {
    return {[fa = a.sdf, fb = b.sdf](Vec2 p) { return std::max(fa(p), fb(p)); }, a.bounds.intersected(b.bounds)};
}

Shape subtract(const Shape& a, const Shape& b) {
    return {[fa = a.sdf, fb = b.sdf](Vec2 p) { return std::max(fa(p), -fb(p)); }, a.bounds};
}

Shape offset(const Shape& a, float g) {
    return {[fa = a.sdf, g](Vec2 p) { return fa(p) - g; }, a.bounds.grown(std::max(g, 0.0f))};
}

Shape translated(const Shape& a, Vec2 d) {
    return {[fa = a.sdf, d](Vec2 p) { return fa(p - d); }, a.bounds.translated(d)};
}

Shape rotated(const Shape& a, Vec2 pivot, float rad) {
    const Box& b = a.bounds;
    Box nb = boxOf({pivot + rotate(Vec2{b.x0, b.y0} - pivot, rad), pivot + rotate(Vec2{b.x1, b.y0} - pivot, rad),
                    pivot + rotate(Vec2{b.x0, b.y1} - pivot, rad), pivot + rotate(Vec2{b.x1, b.y1} - pivot, rad)});
    return {[fa = a.sdf, pivot, rad](Vec2 p) { return fa(pivot + rotate(p - pivot, -rad)); }, nb};
}

Shape scaled(const Shape& a, Vec2 pivot, float f) {
    const Box& b = a.bounds;
    Box nb{pivot.x + (b.x0 - pivot.x) * f, pivot.y + (b.y0 - pivot.y) * f, pivot.x + (b.x1 - pivot.x) * f,
           pivot.y + (b.y1 - pivot.y) * f};
    return {[fa = a.sdf, pivot, f](Vec2 p) { return fa(pivot + (p - pivot) / f) * f; }, nb};
}

Shape mirroredX(const Shape& a, float ax) {
    const Box& b = a.bounds;
    return {[fa = a.sdf, ax](Vec2 p) { return fa(Vec2{2.0f * ax - p.x, p.y}); },
            Box{2.0f * ax - b.x1, b.y0, 2.0f * ax - b.x0, b.y1}};
}

Shape outlineOf(const Shape& a, float hw) {
    return {[fa = a.sdf, hw](Vec2 p) { return std::fabs(fa(p)) - hw; }, a.bounds.grown(hw)};
}

Shape below(float lineY, const Box& e) {
    return {[lineY](Vec2 p) { return lineY - p.y; }, Box{e.x0, lineY, e.x1, e.y1}};
}

Shape above(float lineY, const Box& e) {
    return {[lineY](Vec2 p) { return p.y - lineY; }, Box{e.x0, e.y0, e.x1, lineY}};
}

}  // namespace assetgen
