// Saw blades: three spinning bodies and, for each, a still overlay (hub and light glints) that
// is drawn on top without turning, so the blade looks lit from the same side while it spins.
#include <cmath>
#include <string>

#include "look.h"
#include "sprite_set.h"

namespace assetgen {
namespace {

// Draws three saw blades as pairs of images of one size, so a blade and its overlay share the same
// centre. sawBody and sawOverlay index kStyles with the same number: the turning part takes its
// teeth, metal and rim from it, the still part its hub colour. Whatever shows a light direction
// belongs in the overlay, because on the body it would turn with the blade. addSawSprites
// registers one lambda per image, each holding its index by value.
constexpr int kSize = 200;

struct SawStyle {
    int teeth;
    float toothDepth;
    Color metal;
    Color rim;
    Color hub;
};

const SawStyle kStyles[] = {
    {18, 18.0f, look::kSteel, rgb(120, 130, 150), look::kWarnRed},
    {12, 26.0f, rgb(240, 186, 70), rgb(176, 112, 40), rgb(60, 56, 80)},
    {24, 13.0f, rgb(150, 196, 236), rgb(70, 110, 170), look::kWarnYellow},
};

Shape teethShape(Vec2 m, float outer, float depth, int teeth) {
    std::vector<Vec2> pts;
    for (int i = 0; i < teeth; ++i) {
        const float a = 2.0f * kPi * i / teeth, step = 2.0f * kPi / teeth;
        // Three points per tooth: root, tip at 72% of the step, then a steep drop. With 18 teeth
        // the step is 20 degrees, so the tip is at 14.4 and the drop ends at 16.
        pts.push_back(polar(m, outer - depth, a));
        pts.push_back(polar(m, outer, a + step * 0.72f));  // hooked tooth
        pts.push_back(polar(m, outer - depth * 0.75f, a + step * 0.8f));
    }
    return polygon(std::move(pts));
}

Sprite sawBody(int v) {
    const SawStyle& st = kStyles[v];
    Sprite s(kSize, kSize);
    Canvas& c = s.canvas;
    const Vec2 m = c.centre();
    const Shape blade = teethShape(m, 96, st.toothDepth, st.teeth);
    c.fill(offset(blade, 4), look::kInk);
    // Rotation-symmetric shading only: the light comes from the still overlay.
    c.fill(blade, radial(m, 96, Stops{{0.0f, shade(st.metal, 0.3f)}, {0.55f, st.metal}, {0.8f, shade(st.metal, 0.2f)},
                                     {0.86f, st.rim}, {1.0f, deepen(st.rim, 0.2f)}}));
    c.fill(ring(m, 96 - st.toothDepth - 4, 1.5f), deepen(st.rim, 0.3f), 0.8f);
    c.fill(ring(m, 46, 1.2f), deepen(st.metal, 0.35f), 0.6f);
    // Cut-outs show the spin.
    for (int i = 0; i < 3; ++i) {
        const Vec2 p = polar(m, 56, 2.0f * kPi * i / 3 + 0.3f);
        // The slot turns by its own position angle plus a quarter turn, which lays its long side
        // along the circle instead of along the spoke.
        const Shape slot = rotated(roundRect(p - Vec2{14, 6}, p + Vec2{14, 6}, 6), p, 2.0f * kPi * i / 3 + 0.3f + kPi / 2);
        c.fill(offset(slot, 2.5f), deepen(st.rim, 0.4f));
        c.fill(slot, look::kInk);
    }
    return s;
}

Sprite sawOverlay(int v) {
    const SawStyle& st = kStyles[v];
    Sprite s(kSize, kSize);
    Canvas& c = s.canvas;
    const Vec2 m = c.centre();
    c.fill(arc(m, 66, radians(195), radians(255), 7), kWhite, 0.35f, 6);
    c.fill(arc(m, 80, radians(20), radians(50), 4), kWhite, 0.2f, 4);
    c.fill(circle(m, 30), look::kInk);
    c.fill(circle(m, 26), radial(m - Vec2{8, 8}, 36, shade(st.hub, 0.45f), deepen(st.hub, 0.3f)));
    for (int i = 0; i < 5; ++i) {
        const Vec2 p = polar(m, 15, 2.0f * kPi * i / 5 - kPi / 2);
        c.fill(circle(p, 3.6f), look::kInk);
        c.fill(circle(p - Vec2{0.6f, 0.6f}, 2.2f), look::kSteelLight);
    }
    look::gloss(c, m - Vec2{9, 10}, Vec2{8, 4}, 0.55f, radians(-40));
    return s;
}

}  // namespace

void addSawSprites(SpriteSet& set) {
    // i indexes kStyles without a check, so this count must match its entries.
    for (int i = 0; i < 3; ++i) {
        set.add("Sprites/Obstacles/Saw_" + std::to_string(i), [i] { return sawBody(i); });
        set.add("Sprites/Obstacles/SawExtra_" + std::to_string(i), [i] { return sawOverlay(i); });
    }
}

}  // namespace assetgen
