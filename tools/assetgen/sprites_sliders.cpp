// Sliders: a steel rod coming in from the side of the view with a spiked head at its end.
// The art is for a left-side slider (thrusting toward +x); a right-side one is drawn mirrored.
// The origin is kRodBehind units from the left end, the tip kReach units to its right.
#include <cmath>
#include <string>

#include "look.h"
#include "sprite_set.h"

namespace assetgen {
namespace {

constexpr float kRodBehind = 8.0f;  // units of rod left of the origin: covers the side of the view
constexpr float kReach = 11.5f;     // units from the origin to the tip
constexpr int kLength = static_cast<int>((kRodBehind + kReach) * kPixelsPerUnit);

void hazardStripes(Canvas& c, const Shape& clip, float x0, float x1, float y0, float y1) {
    c.fill(intersect(clip, roundRect(Vec2{x0, y0}, Vec2{x1, y1}, 0)), look::kWarnYellow);
    for (float x = x0 - (y1 - y0); x < x1; x += 28.0f) {
        const Shape stripe = polygon({{x, y1}, {x + 14, y1}, {x + 14 + (y1 - y0), y0}, {x + (y1 - y0), y0}});
        c.fill(intersect(intersect(clip, roundRect(Vec2{x0, y0}, Vec2{x1, y1}, 0)), stripe), look::kInk);
    }
}

Sprite slider(int v) {
    const int heights[] = {110, 86, 140};
    const int h = heights[v];
    Sprite s(kLength, h);
    Canvas& c = s.canvas;
    const float cy = h * 0.5f;
    const float tipX = kLength - 4.0f;
    const float rodR = h * (v == 1 ? 0.2f : 0.17f);
    const float headStart = tipX - (v == 2 ? 190.0f : 230.0f);
    // Rod.
    const Shape rod = roundRect(Vec2{-20, cy - rodR}, Vec2{headStart + 20, cy + rodR}, rodR);
    c.fill(offset(rod, 4), look::kInk);
    c.fill(rod, look::steelAcross(cy - rodR, cy + rodR));
    hazardStripes(c, rod, headStart - 150.0f, headStart - 10.0f, cy - rodR, cy + rodR);
    // Collars every two units along the rod.
    for (float x = 120.0f; x < headStart - 160.0f; x += 200.0f) {
        const Shape collar = roundRect(Vec2{x - 9, cy - rodR - 7}, Vec2{x + 9, cy + rodR + 7}, 5);
        look::body(c, collar, look::steelAcross(cy - rodR - 7, cy + rodR + 7, look::kSteelDark), 3.5f);
    }
    // Head.
    if (v == 0) {
        // A spearhead.
        const Shape spear = roundedPolygon({{headStart, cy - h * 0.44f}, {tipX, cy}, {headStart, cy + h * 0.44f},
                                            {headStart + 36, cy}}, 3);
        look::body(c, spear, kWhite);
        c.fill(intersect(spear, above(cy, c.box())), linear(Vec2{headStart, 0}, Vec2{tipX, 0}, look::kSteelLight, look::kSteel));
        c.fill(intersect(spear, below(cy, c.box())), linear(Vec2{headStart, 0}, Vec2{tipX, 0}, look::kSteel, look::kSteelDark));
        c.fill(intersect(spear, polygon({{tipX - 60, cy - 14}, {tipX, cy}, {tipX - 60, cy + 14}})), look::kWarnRed);
    } else if (v == 1) {
        // A drill cone.
        const Shape cone = roundedPolygon({{headStart, cy - h * 0.45f}, {tipX, cy}, {headStart, cy + h * 0.45f}}, 3);
        look::body(c, cone, linear(Vec2{0, cy - h * 0.45f}, Vec2{0, cy + h * 0.45f}, look::kWarnRed, deepen(look::kWarnRed, 0.45f)));
        for (int i = 1; i < 6; ++i) {
            const float x = headStart + i * 36.0f;
            const float half = h * 0.45f * (1.0f - (x - headStart) / (tipX - headStart));
            c.fill(intersect(cone, capsule(Vec2{x - 10, cy - half}, Vec2{x + 10, cy + half}, 2.5f)), deepen(look::kWarnRed, 0.6f), 0.8f);
        }
        look::gloss(c, Vec2{headStart + 60, cy - h * 0.22f}, Vec2{40, 5}, 0.5f, radians(10));
    } else {
        // A ram block with three spikes.
        const float bx0 = headStart, bx1 = headStart + 90;
        for (float dy : {-0.32f, 0.0f, 0.32f}) {
            const float y = cy + dy * h;
            const Shape sp = roundedPolygon({{bx1 - 10, y - 20}, {tipX, y}, {bx1 - 10, y + 20}}, 2);
            look::body(c, sp, kWhite);
            c.fill(intersect(sp, above(y, c.box())), look::kSteelLight);
            c.fill(intersect(sp, below(y, c.box())), look::kSteel);
        }
        const Shape block = roundRect(Vec2{bx0, 4}, Vec2{bx1, h - 4.0f}, 12);
        look::body(c, block, linear(Vec2{0, 4}, Vec2{0, h - 4.0f}, shade(look::kWarnRed, 0.2f), deepen(look::kWarnRed, 0.4f)));
        for (float y : {18.0f, h - 18.0f}) {
            c.fill(circle(Vec2{bx0 + 22, y}, 6), look::kInk);
            c.fill(circle(Vec2{bx0 + 21, y - 1}, 3.8f), look::kSteelLight);
        }
        look::gloss(c, Vec2{bx0 + 45, 20}, Vec2{28, 5}, 0.45f);
    }
    // The joint between rod and head.
    const Shape joint = roundRect(Vec2{headStart - 24, cy - rodR - 12}, Vec2{headStart + 4, cy + rodR + 12}, 6);
    look::body(c, joint, look::steelAcross(cy - rodR - 12, cy + rodR + 12, look::kSteelDark), 3.5f);
    s.pivot = {kRodBehind / (kRodBehind + kReach), 0.5f};
    return s;
}

}  // namespace

void addSliderSprites(SpriteSet& set) {
    for (int i = 0; i < 3; ++i) set.add("Sprites/Obstacles/Slider_" + std::to_string(i), [i] { return slider(i); });
}

}  // namespace assetgen
