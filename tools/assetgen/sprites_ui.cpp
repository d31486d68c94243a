// Interface art: white glyph icons (tintable, with a soft dark edge so they read on any button),
// round and long buttons, a panel, rate stars, the countdown ring and the tutorial's tapping hand.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>
#include <string>

#include "look.h"
#include "sprite_set.h"

namespace assetgen {
namespace {

constexpr int kIcon = 128;

Sprite glyph(const Shape& shape) {
    Sprite s(kIcon, kIcon);
    Canvas& c = s.canvas;
    c.fill(translated(offset(shape, 4.0f), Vec2{0, 3}), withAlpha(look::kInk, 1.0f), 0.45f, 5.0f);
    c.fill(offset(shape, 2.0f), look::kInk, 0.35f);
    c.fill(shape, linear(Vec2{0, 20}, Vec2{0, 110}, kWhite, rgb(226, 232, 244)));
    return s;
}

Shape playShape() { return roundedPolygon({{42, 26}, {104, 64}, {42, 102}}, 8); }

Shape pauseShape() {
    return unite(roundRect(Vec2{32, 28}, Vec2{56, 100}, 7), roundRect(Vec2{72, 28}, Vec2{96, 100}, 7));
}

Shape speakerShape() {
    return unite(roundRect(Vec2{16, 48}, Vec2{42, 80}, 5), roundedPolygon({{36, 50}, {66, 24}, {66, 104}, {36, 78}}, 4));
}

Shape soundOnShape() {
    return unite({speakerShape(), arc(Vec2{62, 64}, 20, radians(-50), radians(50), 5.5f),
                  arc(Vec2{62, 64}, 38, radians(-50), radians(50), 5.5f)});
}

Shape soundOffShape() {
    return unite({speakerShape(), capsule(Vec2{80, 48}, Vec2{110, 80}, 6), capsule(Vec2{80, 80}, Vec2{110, 48}, 6)});
}

Shape cartShape() {
    const Shape basket = roundedPolygon({{30, 36}, {114, 36}, {102, 78}, {42, 78}}, 5);
    const Shape slots = unite({roundRect(Vec2{48, 46}, Vec2{56, 68}, 3), roundRect(Vec2{68, 46}, Vec2{76, 68}, 3),
                               roundRect(Vec2{88, 46}, Vec2{96, 68}, 3)});
    return unite({subtract(basket, slots), polyline({{8, 24}, {26, 24}, {42, 88}, {104, 88}}, 5.5f),
                  circle(Vec2{48, 104}, 9), circle(Vec2{96, 104}, 9)});
}

Shape lockShape() {
    const Shape shackle = unite({arc(Vec2{64, 52}, 24, radians(180), radians(360), 7.5f),
                                 capsule(Vec2{40, 52}, Vec2{40, 64}, 7.5f), capsule(Vec2{88, 52}, Vec2{88, 64}, 7.5f)});
    const Shape body = roundRect(Vec2{26, 58}, Vec2{102, 114}, 14);
    const Shape hole = unite(circle(Vec2{64, 80}, 8), roundRect(Vec2{60, 80}, Vec2{68, 100}, 3));
    return unite(shackle, subtract(body, hole));
}

Shape closeShape() { return unite(capsule(Vec2{34, 34}, Vec2{94, 94}, 11), capsule(Vec2{94, 34}, Vec2{34, 94}, 11)); }

Shape restartShape() {
    // A clockwise arrow: the arc runs clockwise on screen and ends at the upper left with its head.
    const Vec2 m{64, 66};
    constexpr float kR = 36.0f;
    const float end = radians(250.0f);
    const Vec2 p = polar(m, kR, end);
    const Vec2 tangent{-std::sin(end), std::cos(end)}, radial{std::cos(end), std::sin(end)};
    const Shape head = roundedPolygon({p + tangent * 24.0f, p - tangent * 6.0f + radial * 21.0f, p - tangent * 6.0f - radial * 21.0f}, 3);
    return unite(arc(m, kR, radians(-30.0f), end - 0.1f, 8.5f), head);
}

Shape trophyShape() {
    const Shape cup = roundedPolygon({{30, 18}, {98, 18}, {92, 56}, {64, 76}, {36, 56}}, 8);
    return unite({cup, ring(Vec2{30, 38}, 14, 5), ring(Vec2{98, 38}, 14, 5), roundRect(Vec2{56, 70}, Vec2{72, 94}, 3),
                  roundRect(Vec2{38, 92}, Vec2{90, 110}, 6)});
}

Shape videoShape() {
    return unite(roundRect(Vec2{12, 36}, Vec2{84, 92}, 12), roundedPolygon({{80, 64}, {116, 38}, {116, 90}}, 5));
}

Shape shareShape() {
    const Vec2 a{36, 64}, b{92, 32}, c{92, 96};
    return unite({circle(a, 15), circle(b, 15), circle(c, 15), capsule(a, b, 5), capsule(a, c, 5)});
}

Shape homeShape() {
    const Shape house = roundedPolygon({{64, 14}, {116, 60}, {100, 60}, {100, 112}, {28, 112}, {28, 60}, {12, 60}}, 5);
    return subtract(house, roundRect(Vec2{52, 76}, Vec2{76, 114}, 5));
}

Shape heartShape() {
    return unite({circle(Vec2{44, 50}, 27), circle(Vec2{84, 50}, 27),
                  roundedPolygon({{19, 60}, {109, 60}, {64, 110}}, 7)});
}

Shape paletteShape() {
    // A painter's palette: paint wells and the thumb hole cut out, a bite out of its edge.
    const Shape board = ellipse(Vec2{62, 66}, Vec2{52, 44});
    const Shape cuts = unite({circle(Vec2{84, 84}, 10), circle(Vec2{112, 92}, 18), circle(Vec2{38, 56}, 9),
                              circle(Vec2{58, 40}, 9), circle(Vec2{84, 46}, 9), circle(Vec2{40, 84}, 8)});
    return subtract(board, cuts);
}

Shape podiumShape() {
    const Shape steps = unite({roundRect(Vec2{12, 70}, Vec2{46, 112}, 5), roundRect(Vec2{47, 48}, Vec2{81, 112}, 5),
                               roundRect(Vec2{82, 84}, Vec2{116, 112}, 5)});
    return unite(steps, roundedPolygon([] {
        std::vector<Vec2> pts;
        for (int i = 0; i < 10; ++i) pts.push_back(polar(Vec2{64, 26}, i % 2 == 0 ? 19.0f : 8.5f, kPi * i / 5 - kPi / 2));
        return pts;
    }(), 2));
}

Shape backShape() {
    return unite(roundedPolygon({{12, 64}, {62, 18}, {62, 110}}, 7), roundRect(Vec2{50, 48}, Vec2{114, 80}, 9));
}

Sprite roundButton(Color base) {
    Sprite s(200, 200);
    Canvas& c = s.canvas;
    const Vec2 m{100, 96};
    look::dropShadow(c, circle(m + Vec2{0, 6}, 88), Vec2{0, 4}, 8, 0.4f);
    c.fill(circle(m + Vec2{0, 6}, 92), look::kInk);
    c.fill(circle(m + Vec2{0, 6}, 88), deepen(base, 0.45f));
    c.fill(circle(m, 88), linear(m - Vec2{0, 88}, m + Vec2{0, 88}, shade(base, 0.25f), deepen(base, 0.1f)));
    c.fill(ring(m, 82, 2), shade(base, 0.45f), 0.7f);
    look::gloss(c, m + Vec2{-28, -50}, Vec2{34, 14}, 0.4f, radians(-15));
    return s;
}

Sprite longButton(Color base) {
    constexpr int kW = 240, kH = 110;
    Sprite s(kW, kH);
    Canvas& c = s.canvas;
    const Shape face = roundRect(Vec2{8, 6}, Vec2{kW - 8.0f, kH - 16.0f}, 34);
    const Shape lip = translated(face, Vec2{0, 8});
    c.fill(offset(lip, 4), look::kInk);
    c.fill(offset(face, 4), look::kInk);
    c.fill(lip, deepen(base, 0.45f));
    c.fill(face, linear(Vec2{0, 6}, Vec2{0, kH - 16.0f}, shade(base, 0.25f), deepen(base, 0.1f)));
    c.fill(intersect(face, roundRect(Vec2{24, 12}, Vec2{kW - 24.0f, 30}, 9)), kWhite, 0.25f, 6);
    s.border = std::array<int, 4>{48, 40, 48, 40};
    return s;
}

Sprite panel() {
    constexpr int kSize = 256;
    Sprite s(kSize, kSize);
    Canvas& c = s.canvas;
    const Shape outer = roundRect(Vec2{6, 6}, Vec2{kSize - 6.0f, kSize - 6.0f}, 40);
    c.fill(offset(outer, 4), look::kInk);
    c.fill(outer, linear(Vec2{0, 0}, Vec2{0, kSize}, rgb(86, 72, 122), rgb(58, 48, 88)));
    const Shape inner = roundRect(Vec2{22, 22}, Vec2{kSize - 22.0f, kSize - 22.0f}, 28);
    c.fill(inner, linear(Vec2{0, 22}, Vec2{0, kSize - 22.0f}, rgb(46, 40, 70), rgb(38, 32, 58)));
    look::lightRim(c, inner, kBlack, 5, 0.35f);
    c.fill(outlineOf(outer, 1.2f), rgb(140, 124, 190), 0.6f);
    s.border = std::array<int, 4>{56, 56, 56, 56};
    return s;
}

// The shop's cell: a raised tile with a lit top edge, nine-sliced to any cell size.
Sprite themeCell() {
    constexpr int kSize = 192;
    Sprite s(kSize, kSize);
    Canvas& c = s.canvas;
    const Shape outer = roundRect(Vec2{8, 8}, Vec2{kSize - 8.0f, kSize - 8.0f}, 36);
    c.fill(offset(outer, 4), look::kInk);
    c.fill(outer, linear(Vec2{0, 8}, Vec2{0, kSize - 8.0f}, rgb(78, 66, 118), rgb(50, 42, 80)));
    look::lightRim(c, outer, kWhite, 4, 0.18f);
    const Shape well = roundRect(Vec2{20, 20}, Vec2{kSize - 20.0f, kSize - 20.0f}, 26);
    c.fill(well, radial(Vec2{kSize / 2.0f, kSize * 0.42f}, kSize * 0.6f, rgb(70, 60, 112), rgb(34, 28, 56)));
    look::lightRim(c, well, kBlack, 4, 0.4f);
    s.border = std::array<int, 4>{48, 48, 48, 48};
    return s;
}

// The cell's frame, white so that its tint marks the selected theme.
Sprite themeCellBorder() {
    constexpr int kSize = 192;
    Sprite s(kSize, kSize);
    Canvas& c = s.canvas;
    const Shape outer = roundRect(Vec2{4, 4}, Vec2{kSize - 4.0f, kSize - 4.0f}, 40);
    c.fill(subtract(outer, roundRect(Vec2{16, 16}, Vec2{kSize - 16.0f, kSize - 16.0f}, 30)), kWhite);
    s.border = std::array<int, 4>{48, 48, 48, 48};
    return s;
}

// The price label under a locked theme: a dark pill with a golden rim.
Sprite priceTag() {
    constexpr int kW = 200, kH = 88;
    Sprite s(kW, kH);
    Canvas& c = s.canvas;
    const Shape pill = roundRect(Vec2{6, 6}, Vec2{kW - 6.0f, kH - 6.0f}, 38);
    c.fill(offset(pill, 3), look::kInk);
    c.fill(pill, linear(Vec2{0, 6}, Vec2{0, kH - 6.0f}, rgb(44, 36, 66), rgb(24, 18, 40)));
    c.fill(outlineOf(offset(pill, -3), 2.0f), look::kWarnYellow, 0.85f);
    s.border = std::array<int, 4>{44, 40, 44, 40};
    return s;
}

Sprite rateStar(bool full) {
    Sprite s(kIcon, kIcon);
    Canvas& c = s.canvas;
    const Vec2 m{64, 68};
    const Shape st = roundedPolygon([&] {
        std::vector<Vec2> pts;
        for (int i = 0; i < 10; ++i) pts.push_back(polar(m, i % 2 == 0 ? 58.0f : 25.0f, kPi * i / 5 - kPi / 2));
        return pts;
    }(), 6);
    c.fill(offset(st, 5), look::kInk);
    if (full) {
        c.glow(st, 10, look::kWarnYellow, 0.35f);
        c.fill(st, linear(Vec2{0, 10}, Vec2{0, 126}, rgb(255, 236, 120), rgb(250, 160, 30)));
        look::lightRim(c, st, kWhite, 5, 0.45f);
        look::shadeRim(c, st, rgb(200, 90, 20), 7, 0.5f);
        look::gloss(c, Vec2{50, 48}, Vec2{12, 6}, 0.6f, radians(-30));
    } else {
        c.fill(st, rgb(70, 62, 96));
        c.fill(offset(st, -8), rgb(50, 44, 72), 1.0f, 5);
    }
    return s;
}

Sprite countdownRing() {
    Sprite s(256, 256);
    s.canvas.fill(ring(s.canvas.centre(), 110, 14), kWhite);
    return s;
}

// The halo of the menus' focus ring: a soft white glow either side of a circle 104 of the 256
// pixels from the centre, fading to nothing well inside the edge; the scene draws the ring's
// line and edges over it and tints both.
Sprite focusHalo() {
    constexpr int kSize = 256;
    constexpr float kRadius = 104, kSpread = 12, kStrength = 0.7f;
    Sprite s(kSize, kSize);
    const Vec2 m = s.canvas.centre();
    s.canvas.fillField(circle(m, kSize * 0.5f - 1), [m](Vec2 p) {
        const float d = (length(p - m) - kRadius) / kSpread;
        return Color{1, 1, 1, kStrength * std::exp(-d * d)};
    });
    return s;
}

// The focus mark around other controls: a bright line between dark edges in a soft halo on a
// rounded frame, white for the scene to tint, sliced so its corners keep their shape and the
// line its width on any control. The line runs 24 pixels in from the
// sprite's edge.
Sprite focusFrame() {
    constexpr int kSize = 192;
    constexpr float kInset = 24, kCorner = 46, kLine = 5, kEdge = 3, kHalo = 18;
    Sprite s(kSize, kSize);
    Canvas& c = s.canvas;
    const Shape line = outlineOf(roundRect(Vec2{kInset, kInset}, Vec2{kSize - kInset, kSize - kInset}, kCorner), kLine);
    c.glow(line, kHalo, kWhite, 0.6f);
    c.fill(offset(line, kEdge), look::kInk, 0.75f, 2);
    c.fill(line, kWhite);
    s.border = std::array<int, 4>{72, 72, 72, 72};
    return s;
}

// The ring that turns around the play button: rounded dashes with dots between them, white so
// the scene tints it; a spinning dashed ring reads as motion even at small sizes.
Sprite playRing() {
    Sprite s(256, 256);
    Canvas& c = s.canvas;
    const Vec2 m = c.centre();
    constexpr int kDashes = 10;
    constexpr float kR = 112.0f;
    std::vector<Shape> parts;
    for (int i = 0; i < kDashes; ++i) {
        const float a = 2 * kPi * i / kDashes;
        parts.push_back(arc(m, kR, a, a + 2 * kPi / kDashes * 0.4f, 8));
        parts.push_back(circle(polar(m, kR, a + 2 * kPi / kDashes * 0.7f), 5.5f));
    }
    const Shape ringShape = unite(parts);
    c.fill(offset(ringShape, 3), look::kInk, 0.35f, 3);
    c.fill(ringShape, kWhite);
    return s;
}

// A soft white halo fading to nothing at its edge, for the backdrop and the play button.
Sprite glowSprite() {
    constexpr int kSize = 256;
    Sprite s(kSize, kSize);
    const Vec2 m = s.canvas.centre();
    constexpr float kR = kSize * 0.5f - 1;
    const float tail = std::exp(-4.0f);
    s.canvas.fillField(circle(m, kR), [m, tail](Vec2 p) {
        const float t = length(p - m) / kR;
        const float a = std::max(0.0f, (std::exp(-4.0f * t * t) - tail) / (1 - tail));
        return Color{1, 1, 1, a};
    });
    return s;
}

// Plain white, sliced so that any rectangle (the full-screen backdrop) stays one flat colour.
Sprite square() {
    Sprite s(8, 8);
    s.canvas.clear(kWhite);
    s.border = std::array<int, 4>{2, 2, 2, 2};
    return s;
}

// A white rounded plate with a soft dark edge, tinted by the scene (score and credit blocks).
Sprite plate() {
    constexpr int kW = 160, kH = 96;
    Sprite s(kW, kH);
    Canvas& c = s.canvas;
    const Shape face = roundRect(Vec2{6, 6}, Vec2{kW - 6.0f, kH - 6.0f}, 28);
    c.fill(offset(face, 3), look::kInk, 0.45f, 3);
    c.fill(face, kWhite);
    s.border = std::array<int, 4>{40, 40, 40, 40};
    return s;
}

// The strip across the top of a pop-up's panel: a raised band with a lip, sliced sideways.
Sprite panelHeader() {
    constexpr int kW = 256, kH = 112;
    Sprite s(kW, kH);
    Canvas& c = s.canvas;
    const Color base = rgb(150, 100, 220);
    const Shape face = roundRect(Vec2{8, 6}, Vec2{kW - 8.0f, kH - 18.0f}, 30);
    const Shape lip = translated(face, Vec2{0, 10});
    c.fill(offset(unite(face, lip), 4), look::kInk);
    c.fill(lip, deepen(base, 0.5f));
    c.fill(face, linear(Vec2{0, 6}, Vec2{0, kH - 18.0f}, shade(base, 0.3f), deepen(base, 0.05f)));
    look::lightRim(c, face, kWhite, 5, 0.35f);
    c.fill(intersect(face, roundRect(Vec2{26, 14}, Vec2{kW - 26.0f, 32}, 8)), kWhite, 0.22f, 6);
    s.border = std::array<int, 4>{48, 40, 48, 40};
    return s;
}

Sprite disc() {
    Sprite s(kIcon, kIcon);
    s.canvas.fill(circle(s.canvas.centre(), 62), kWhite);
    return s;
}

Sprite hand() {
    // A white glove pointing up; the origin is at the fingertip.
    constexpr int kW = 150, kH = 200;
    Sprite s(kW, kH);
    Canvas& c = s.canvas;
    const Shape finger = capsule(Vec2{58, 26}, Vec2{58, 110}, 19);
    const Shape palm = roundRect(Vec2{40, 92}, Vec2{124, 172}, 30);
    const Shape knuckles = unite({capsule(Vec2{84, 96}, Vec2{84, 112}, 14), capsule(Vec2{108, 102}, Vec2{108, 118}, 13)});
    const Shape thumb = rotated(capsule(Vec2{36, 120}, Vec2{20, 96}, 13), Vec2{36, 120}, radians(10));
    const Shape cuff = roundRect(Vec2{52, 166}, Vec2{122, 194}, 10);
    const Shape glove = unite({finger, palm, knuckles, thumb});
    look::dropShadow(c, unite(glove, cuff), Vec2{6, 8}, 10, 0.35f);
    const Color white = rgb(250, 250, 255), shadow = rgb(196, 204, 226);
    look::body(c, cuff, linear(Vec2{0, 166}, Vec2{0, 194}, shadow, deepen(shadow, 0.2f)), 5.0f);
    look::body(c, glove, linear(Vec2{30, 0}, Vec2{130, 0}, white, shadow), 5.0f);
    c.fill(capsule(Vec2{84, 108}, Vec2{84, 124}, 1.6f), look::kInk, 0.7f);
    c.fill(capsule(Vec2{104, 114}, Vec2{104, 128}, 1.6f), look::kInk, 0.7f);
    c.fill(capsule(Vec2{50, 42}, Vec2{50, 70}, 4), kWhite, 0.8f, 4);
    s.pivot = {58.0f / kW, 1.0f - 9.0f / kH};
    return s;
}

// Ripples drawn under the fingertip while the hand taps.
Sprite tapRipple() {
    Sprite s(kIcon, kIcon);
    const Vec2 m = s.canvas.centre();
    s.canvas.fill(ring(m, 56, 5), kWhite, 0.9f);
    s.canvas.fill(ring(m, 36, 4), kWhite, 0.6f);
    return s;
}

}  // namespace

void addUiSprites(SpriteSet& set) {
    const std::pair<const char*, Shape (*)()> glyphs[] = {
        {"Play", playShape},   {"Pause", pauseShape},     {"SoundOn", soundOnShape}, {"SoundOff", soundOffShape},
        {"Shop", cartShape},   {"Lock", lockShape},       {"Close", closeShape},     {"Restart", restartShape},
        {"Trophy", trophyShape}, {"Video", videoShape},   {"Share", shareShape},     {"Home", homeShape},
        {"Like", heartShape},  {"Themes", paletteShape},  {"Leaderboard", podiumShape}, {"Back", backShape},
    };
    for (const auto& [name, shape] : glyphs) {
        auto make = shape;
        set.add(std::string("Sprites/UI/Icon") + name, [make] { return glyph(make()); });
    }
    const std::pair<const char*, Color> colours[] = {
        {"Green", rgb(80, 200, 90)}, {"Blue", rgb(70, 150, 240)}, {"Orange", rgb(255, 150, 40)}, {"Red", look::kWarnRed},
        {"Purple", rgb(150, 100, 220)},
    };
    for (const auto& [name, col] : colours) {
        const Color c = col;
        set.add(std::string("Sprites/UI/ButtonRound") + name, [c] { return roundButton(c); });
        set.add(std::string("Sprites/UI/Button") + name, [c] { return longButton(c); });
    }
    set.add("Sprites/UI/Panel", panel);
    set.add("Sprites/UI/ThemeCell", themeCell);
    set.add("Sprites/UI/ThemeCellBorder", themeCellBorder);
    set.add("Sprites/UI/PriceTag", priceTag);
    set.add("Sprites/UI/StarFull", [] { return rateStar(true); });
    set.add("Sprites/UI/StarEmpty", [] { return rateStar(false); });
    set.add("Sprites/UI/Ring", countdownRing);
    set.add("Sprites/UI/PlayRing", playRing);
    set.add("Sprites/UI/FocusHalo", focusHalo);
    set.add("Sprites/UI/FocusFrame", focusFrame);
    set.add("Sprites/UI/Glow", glowSprite);
    set.add("Sprites/UI/Square", square);
    set.add("Sprites/UI/Plate", plate);
    set.add("Sprites/UI/PanelHeader", panelHeader);
    set.add("Sprites/UI/Circle", disc);
    set.add("Sprites/UI/Hand", hand);
    set.add("Sprites/UI/TapRipple", tapRipple);
}

}  // namespace assetgen
