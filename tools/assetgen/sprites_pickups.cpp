// Things the player collects or passes: the credit gem, the score gate bar and the burst particle.
#include "look.h"
#include "sprite_set.h"

namespace assetgen {
namespace {

// Draws the pickup and effect images from vector shapes and registers them by name in a SpriteSet.
// Each builder makes its own Sprite, paints on that sprite's canvas and returns it;
// addPickupSprites hands over the builder functions themselves, not finished images. Later fills
// cover earlier ones, so the order of calls inside a builder decides what stays visible. The
// four-point sparkle is shared: a small one sits on the gem and a larger one is a sprite of its
// own.
const Color kGemBase = rgb(52, 214, 150);

void sparkle(Canvas& c, Vec2 at, float size, float opacity = 1.0f) {
    c.glow(circle(at, size * 0.15f), size * 0.9f, withAlpha(kWhite, 0.7f), 0.5f * opacity);
    c.fill(star(at, size, size * 0.16f, 4, 0.0f), kWhite, opacity);
    c.fill(star(at, size * 0.5f, size * 0.1f, 4, kPi / 4.0f), kWhite, 0.8f * opacity);
}

Sprite credit() {
    Sprite s(80, 80);
    Canvas& c = s.canvas;
    const Vec2 tl{23, 17}, tr{57, 17}, gl{8, 33}, gr{72, 33}, il{30, 33}, ir{50, 33}, tip{40, 72};
    const Shape gem = polygon({tl, tr, gr, tip, gl});
    c.glow(gem, 10.0f, withAlpha(kGemBase, 1.0f), 0.35f);
    look::body(c, gem, kGemBase, 3.0f);
    struct Facet {
        std::vector<Vec2> pts;
        float tone;  // + lighter, - darker
    };
    const Facet facets[] = {
        {{tl, gl, il}, 0.35f},     {{tl, tr, ir, il}, 0.55f}, {{tr, gr, ir}, 0.05f},
        {{gl, il, tip}, 0.0f},     {{il, ir, tip}, -0.18f},   {{ir, gr, tip}, -0.40f},
    };
    for (const Facet& f : facets) {
        // The sign of tone picks the function, and deepen gets the amount as a positive number:
        // 0.55 becomes shade(kGemBase, 0.55), -0.40 becomes deepen(kGemBase, 0.40), and 0.0 takes
        // the shade branch.
        const Color col = f.tone >= 0.0f ? shade(kGemBase, f.tone) : deepen(kGemBase, -f.tone);
        c.fill(polygon(f.pts), col);
    }
    // Facet edges, light like cut glass.
    const Color edge = withAlpha(shade(kGemBase, 0.7f), 0.8f);
    for (const auto& seg : {std::pair{gl, gr}, {il, tip}, {ir, tip}, {tl, il}, {tr, ir}})
        c.fill(capsule(seg.first, seg.second, 0.7f), edge);
    c.fill(offset(outlineOf(gem, 0.1f), 1.0f), look::kInk);  // crisp ink edge over the facets
    look::gloss(c, Vec2{33, 23}, Vec2{7, 3}, 0.7f, radians(-10.0f));
    sparkle(c, Vec2{58, 20}, 13.0f);
    return s;
}

Sprite scoreGate() {
    // A stretchable bar: uniform along x (dots repeat every 64 px), so it can be drawn at any width.
    constexpr int kW = 512, kH = 40;
    Sprite s(kW, kH);
    Canvas& c = s.canvas;
    const float cy = kH * 0.5f;
    const Box all = c.box();
    const Shape band = intersect(below(cy - 3.0f, all), above(cy + 3.0f, all));
    c.glow(band, 17.0f, rgb(255, 200, 70), 0.75f);
    c.fill(offset(band, 1.5f), rgb(255, 170, 40));
    c.fill(band, linear(Vec2{0, cy - 3}, Vec2{0, cy + 3}, rgb(255, 255, 235), rgb(255, 226, 120)));
    // Starts half a period in, giving x = 32, 96, ... 480. Since 512 is a whole multiple of 64,
    // the last dot is 32 px from the right end and the spacing holds where two copies meet.
    for (int x = 32; x < kW; x += 64) {
        const Vec2 p{static_cast<float>(x), cy};
        c.glow(circle(p, 2.0f), 9.0f, kWhite, 0.6f);
        c.fill(star(p, 7.0f, 2.0f, 4, 0.0f), kWhite);
    }
    return s;
}

Sprite particle() {
    Sprite s(32, 32);
    s.canvas.fill(circle(s.canvas.centre(), 15.0f),
                  radial(s.canvas.centre(), 15.0f,
                         Stops{{0.0f, kWhite}, {0.45f, withAlpha(kWhite, 0.85f)}, {1.0f, withAlpha(kWhite, 0.0f)}}));
    return s;
}

Sprite sparkleSprite() {
    Sprite s(64, 64);
    sparkle(s.canvas, s.canvas.centre(), 28.0f);
    return s;
}

}  // namespace

void addPickupSprites(SpriteSet& set) {
    set.add("Sprites/Credit", credit);
    set.add("Sprites/ScoreGate", scoreGate);
    set.add("Sprites/Particle", particle);
    set.add("Sprites/Sparkle", sparkleSprite);
}

}  // namespace assetgen
