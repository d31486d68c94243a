// Swings: the beam the pendulum hangs from, the pivot, one chain link (1.6 units, centred) and the
// balls. A ball's top overlaps the last link: by 0.8 units for ball 0, by 0.3 for the others.
#include <cmath>
#include <string>

#include "look.h"
#include "sprite_set.h"

namespace assetgen {
namespace {

Sprite frame() {
    constexpr int kW = 320, kH = 60;
    Sprite s(kW, kH);
    Canvas& c = s.canvas;
    const Shape beam = roundRect(Vec2{6, 12}, Vec2{kW - 6.0f, kH - 12.0f}, 8);
    look::dropShadow(c, beam, Vec2{0, 5}, 8);
    look::body(c, beam, look::steelAcross(12, kH - 12.0f, look::kSteelDark));
    for (float x = 24.0f; x < kW - 10; x += 34.0f) {
        c.fill(circle(Vec2{x, kH * 0.5f}, 4.5f), look::kInk);
        c.fill(circle(Vec2{x - 0.8f, kH * 0.5f - 0.8f}, 2.8f), look::kSteelLight);
    }
    s.border = std::array<int, 4>{20, 0, 20, 0};
    return s;
}

Sprite pivot() {
    Sprite s(80, 80);
    Canvas& c = s.canvas;
    const Vec2 m = c.centre();
    look::body(c, circle(m, 30), radial(m - Vec2{10, 10}, 44, look::kWarnYellow, deepen(look::kWarnYellow, 0.45f)));
    c.fill(circle(m, 13), look::kInk);
    c.fill(circle(m, 9), radial(m - Vec2{3, 3}, 12, look::kSteelLight, look::kSteelDark));
    look::gloss(c, m - Vec2{12, 13}, Vec2{8, 4}, 0.5f, radians(-40));
    return s;
}

Sprite chainLink() {
    // One upright oval link with half of an edge-on link at each end: laid end to end every
    // 1.6 units, the halves of neighbouring sprites meet into whole links and the chain reads
    // as one piece.
    constexpr int kW = 56, kH = 160;
    Sprite s(kW, kH);
    Canvas& c = s.canvas;
    const Paint steel = linear(Vec2{6, 0}, Vec2{kW - 6.0f, 0},
                               Stops{{0.0f, look::kSteelDark}, {0.25f, look::kSteelLight}, {0.5f, look::kSteel}, {1.0f, look::kSteelDark}});
    const Shape outer = roundRect(Vec2{8, 14}, Vec2{kW - 8.0f, kH - 14.0f}, 20);
    const Shape hole = roundRect(Vec2{19, 32}, Vec2{kW - 19.0f, kH - 32.0f}, 9);
    const Shape link = subtract(outer, hole);
    c.fill(offset(link, 3.5f), look::kInk);
    c.fill(link, steel);
    c.fill(intersect(link, roundRect(Vec2{13, 22}, Vec2{17, kH - 22.0f}, 2)), kWhite, 0.5f, 3);
    // The edge-on halves run off the top and bottom edges, where the neighbours continue them.
    for (const auto& [y0, y1] : {std::pair{-20.0f, 40.0f}, {kH - 40.0f, kH + 20.0f}}) {
        const Shape bar = roundRect(Vec2{kW * 0.5f - 7, y0}, Vec2{kW * 0.5f + 7, y1}, 7);
        c.fill(offset(bar, 3.5f), look::kInk);
        c.fill(bar, linear(Vec2{kW * 0.5f - 7, 0}, Vec2{kW * 0.5f + 7, 0}, look::kSteelLight, look::kSteelDark));
    }
    return s;
}

Sprite hanger() {
    // The arm from the pivot to the first link; it turns with the chain. Origin at the pivot.
    constexpr int kW = 48, kH = 150;
    Sprite s(kW, kH);
    Canvas& c = s.canvas;
    const Shape arm = unite(roundRect(Vec2{kW * 0.5f - 8, 14}, Vec2{kW * 0.5f + 8, kH - 6.0f}, 8), circle(Vec2{kW * 0.5f, 18}, 16));
    c.fill(offset(arm, 3.5f), look::kInk);
    c.fill(arm, linear(Vec2{kW * 0.5f - 16, 0}, Vec2{kW * 0.5f + 16, 0}, look::kSteelLight, look::kSteelDark));
    c.fill(circle(Vec2{kW * 0.5f, 18}, 7), look::kInk);
    s.pivot = {0.5f, 1.0f - 18.0f / kH};
    return s;
}

void spikes(Canvas& c, Vec2 m, float r, int n, float len, float rotation) {
    for (int i = 0; i < n; ++i) {
        const float a = rotation + 2.0f * kPi * i / n;
        const Vec2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
        const Vec2 base = m + dir * (r - 6);
        const Shape sp = roundedPolygon({base + side * 20.0f, m + dir * (r + len), base - side * 20.0f}, 2);
        c.fill(offset(sp, 4), look::kInk);
        c.fill(intersect(sp, polygon({base + side * 20.0f, m + dir * (r + len), base})), look::kSteelLight);
        c.fill(intersect(sp, polygon({base, m + dir * (r + len), base - side * 20.0f})), look::kSteelDark);
    }
}

void ballBody(Canvas& c, Vec2 m, float r, Color base) {
    const Shape ball = circle(m, r);
    look::body(c, ball, radial(m - Vec2{r * 0.35f, r * 0.4f}, r * 1.6f,
                               Stops{{0.0f, shade(base, 0.35f)}, {0.5f, base}, {1.0f, deepen(base, 0.55f)}}),
               4.5f);
    look::gloss(c, m - Vec2{r * 0.38f, r * 0.42f}, Vec2{r * 0.3f, r * 0.16f}, 0.6f, radians(-40));
}

// A shackle loop at the top of a ball, reaching up to the top of the sprite.
void shackle(Canvas& c, Vec2 top, float height) {
    const Shape loop = subtract(roundRect(top - Vec2{20, 0}, top + Vec2{20, height}, 18),
                                roundRect(top + Vec2{-9, 10}, top + Vec2{9, height - 6}, 8));
    c.fill(offset(loop, 3.5f), look::kInk);
    c.fill(loop, linear(top - Vec2{20, 0}, top + Vec2{20, 0}, look::kSteelLight, look::kSteelDark));
}

Sprite ball(int v) {
    if (v == 0) {
        // Spiked ball on a big shackle: its top 0.8 units overlap the last link.
        Sprite s(260, 300);
        Canvas& c = s.canvas;
        const Vec2 m{130, 172};
        shackle(c, Vec2{130, 2}, 110);
        spikes(c, m, 78, 8, 44, kPi / 8);
        ballBody(c, m, 80, rgb(70, 72, 98));
        return s;
    }
    if (v == 1) {
        // Plain heavy iron ball with a small eye at the top.
        Sprite s(200, 214);
        Canvas& c = s.canvas;
        const Vec2 m{100, 116};
        shackle(c, Vec2{100, 2}, 40);
        ballBody(c, m, 92, rgb(66, 66, 84));
        c.fill(ring(m, 70, 2.0f), kWhite, 0.1f);
        return s;
    }
    // Red spiked mace.
    Sprite s(230, 240);
    Canvas& c = s.canvas;
    const Vec2 m{115, 132};
    shackle(c, Vec2{115, 2}, 40);
    spikes(c, m, 64, 10, 38, 0.0f);
    ballBody(c, m, 68, look::kWarnRed);
    return s;
}

}  // namespace

void addSwingSprites(SpriteSet& set) {
    set.add("Sprites/Obstacles/SwingFrame", frame);
    set.add("Sprites/Obstacles/SwingPivot", pivot);
    set.add("Sprites/Obstacles/ChainLink", chainLink);
    set.add("Sprites/Obstacles/SwingHanger", hanger);
    for (int i = 0; i < 3; ++i) set.add("Sprites/Obstacles/Ball_" + std::to_string(i), [i] { return ball(i); });
}

}  // namespace assetgen
