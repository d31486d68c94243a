// The spiked logs: a wooden log body drawn stretched to each log's length, and the spike.
#include <cmath>

#include "look.h"
#include "noise.h"
#include "sprite_set.h"

namespace assetgen {
namespace {

Sprite log() {
    // Drawn stretched to 4..10 units by 2.2; the end caps sit inside the 3-slice borders.
    constexpr int kW = 700, kH = 220, kCap = 70;
    Sprite s(kW, kH);
    Canvas& c = s.canvas;
    const Shape body = roundRect(Vec2{6, 14}, Vec2{kW - 6.0f, kH - 14.0f}, 40);
    look::dropShadow(c, body, Vec2{0, 6}, 10, 0.35f);
    c.fill(offset(body, 5), look::kInk);
    c.fillField(body, [&](Vec2 p) {
        // Bark: long wavy grain along the log.
        const float wob = tiledFbm(Vec2{p.x / 90.0f, p.y / 30.0f}, 8, 8, 3, 5u);
        const float grain = 0.5f + 0.5f * std::sin((p.y + wob * 26.0f) * 0.55f);
        const float across = (p.y - 14.0f) / (kH - 28.0f);
        Color col = mix(look::kWoodLight, look::kWood, smoothstep(0.1f, 0.45f, across));
        col = mix(col, look::kWoodDark, smoothstep(0.55f, 1.0f, across) * 0.8f);
        col = mix(col, look::kWoodDark, std::pow(grain, 6.0f) * 0.45f);
        return col;
    });
    // A band of sunlight along the top and a shadow along the bottom.
    c.fill(intersect(body, roundRect(Vec2{30, 30}, Vec2{kW - 30.0f, 44}, 7)), kWhite, 0.25f, 8);
    // Knots.
    for (const auto& [p, r] : {std::pair{Vec2{230, 120}, 14.0f}, {Vec2{470, 92}, 10.0f}, {Vec2{360, 160}, 8.0f}}) {
        c.fill(ellipse(p, Vec2{r * 1.6f, r}), look::kWoodDark, 0.9f);
        c.fill(ellipse(p, Vec2{r * 0.8f, r * 0.5f}), rgb(80, 40, 24));
    }
    // Cut ends with growth rings.
    for (float x : {static_cast<float>(kCap) * 0.5f + 6.0f, kW - kCap * 0.5f - 6.0f}) {
        const Vec2 m{x, kH * 0.5f};
        const Shape end = ellipse(m, Vec2{kCap * 0.45f, kH * 0.5f - 22.0f});
        c.fill(offset(end, 3), look::kWoodDark);
        c.fill(end, radial(m, kH * 0.45f, rgb(250, 214, 150), rgb(214, 150, 86)));
        for (float k : {0.3f, 0.55f, 0.8f})
            c.fill(outlineOf(ellipse(m, Vec2{kCap * 0.45f * k, (kH * 0.5f - 22.0f) * k}), 1.2f), rgb(176, 110, 60), 0.8f);
    }
    s.border = std::array<int, 4>{kCap + 10, 0, kCap + 10, 0};
    return s;
}

Sprite spike() {
    // 1.13 wide; centred on its origin so the upper spike and its mirrored twin both bite into the log.
    constexpr int kW = 113, kH = 150;
    Sprite s(kW, kH);
    Canvas& c = s.canvas;
    const Vec2 tip{kW * 0.5f, 6}, bl{8, kH - 6.0f}, br{kW - 8.0f, kH - 6.0f};
    const Vec2 mid{kW * 0.5f, kH - 6.0f};
    const Shape cone = roundedPolygon({tip, br, bl}, 3);
    c.fill(offset(cone, 4), look::kInk);
    c.fill(intersect(cone, polygon({tip, mid, bl})), linear(tip, mid, look::kSteelLight, look::kSteel));
    c.fill(intersect(cone, polygon({tip, br, mid})), linear(tip, mid, look::kSteel, look::kSteelDark));
    c.fill(intersect(cone, polygon({tip, tip + Vec2{-9, 26}, tip + Vec2{9, 26}})), look::kWarnRed);
    c.fill(capsule(tip + Vec2{-4, 30}, bl + Vec2{18, -10}, 2.5f), kWhite, 0.6f, 3);
    return s;
}

}  // namespace

void addLogSprites(SpriteSet& set) {
    set.add("Sprites/Obstacles/Log", log);
    set.add("Sprites/Obstacles/Spike", spike);
}

}  // namespace assetgen
