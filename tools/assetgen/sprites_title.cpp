// The title logo: "GLINT" over "RUN" in chunky rounded strokes, built from capsules and arcs so
// it stays crisp at any size, with the house outline, an extruded lip, soft shading and a glint
// sparkle on the I.
#include <string>
#include <vector>

#include "look.h"
#include "sprite_set.h"

namespace assetgen {
namespace {

// Letters are drawn on a 140-unit-high cell (y down) with strokes of half width 20, then placed
// and scaled onto the sprite.
constexpr float kCell = 140.0f;
constexpr float kStroke = 20.0f;
constexpr float kLetterGap = 14.0f;

struct Pen {
    Vec2 origin;
    float scale;
    std::vector<Shape> strokes;

    Vec2 at(Vec2 p) const { return origin + p * scale; }
    void line(Vec2 a, Vec2 b) { strokes.push_back(capsule(at(a), at(b), kStroke * scale)); }
    void bend(Vec2 centre, float r, float a0, float a1) {
        strokes.push_back(arc(at(centre), r * scale, a0, a1, kStroke * scale));
    }
};

// One letter into the pen at `x` (cell units from the pen's origin).
void drawLetter(Pen& pen, char ch, float x) {
    const auto p = [x](float px, float py) { return Vec2{x + px, py}; };
    switch (ch) {
        case 'G':
            pen.bend(p(60, 70), 50, radians(25), radians(318));
            pen.line(p(74, 80), p(106, 80));
            pen.line(p(106, 80), p(106, 96));
            break;
        case 'L':
            pen.line(p(22, 20), p(22, 120));
            pen.line(p(22, 120), p(78, 120));
            break;
        case 'I':
            pen.line(p(22, 20), p(22, 120));
            break;
        case 'N':
            pen.line(p(22, 120), p(22, 20));
            pen.line(p(22, 20), p(88, 120));
            pen.line(p(88, 120), p(88, 20));
            break;
        case 'T':
            pen.line(p(14, 20), p(100, 20));
            pen.line(p(57, 20), p(57, 120));
            break;
        case 'R':
            pen.line(p(22, 20), p(22, 120));
            pen.line(p(22, 20), p(58, 20));
            pen.bend(p(58, 48), 28, radians(-90), radians(90));
            pen.line(p(58, 76), p(22, 76));
            pen.line(p(54, 76), p(90, 120));
            break;
        case 'U':
            pen.line(p(22, 20), p(22, 84));
            pen.bend(p(55, 87), 33, kPi, 0);
            pen.line(p(88, 84), p(88, 20));
            break;
        default:
            break;
    }
}

float letterWidth(char ch) {
    switch (ch) {
        case 'G': return 126;
        case 'L': return 98;
        case 'I': return 44;
        case 'N': return 110;
        case 'T': return 114;
        case 'R': return 112;
        case 'U': return 110;
        default: return 60;
    }
}

float wordWidth(const std::string& word) {
    float w = 0;
    for (char ch : word) w += letterWidth(ch) + kLetterGap;
    return w - kLetterGap;
}

// The word's strokes, centred on `centreX`, its cell's top at `top`, `height` pixels tall.
Shape word(const std::string& text, float centreX, float top, float height) {
    const float scale = height / kCell;
    Pen pen{Vec2{centreX - wordWidth(text) * scale * 0.5f, top}, scale, {}};
    float x = 0;
    for (char ch : text) {
        drawLetter(pen, ch, x);
        x += letterWidth(ch) + kLetterGap;
    }
    return unite(pen.strokes);
}

// Chunky arcade lettering: shadow, thick ink outline, an extruded lip below, a two-tone face.
void paintWord(Canvas& c, const Shape& face, Color top, Color bottom, float lip) {
    const Shape lipShape = translated(face, Vec2{0, lip});
    const Box& b = face.bounds;
    look::dropShadow(c, offset(unite(face, lipShape), 10), Vec2{0, 10}, 14, 0.45f);
    c.fill(offset(unite(face, lipShape), 11), look::kInk);
    c.fill(lipShape, deepen(bottom, 0.5f));
    c.fill(face, linear(Vec2{0, b.y0}, Vec2{0, b.y1}, Stops{{0.0f, shade(top, 0.35f)}, {0.45f, top}, {1.0f, bottom}}));
    look::lightRim(c, face, kWhite, 6, 0.55f);
    look::shadeRim(c, face, deepen(bottom, 0.3f), 8, 0.45f);
}

Sprite titleLogo() {
    constexpr int kW = 1100, kH = 560;
    Sprite s(kW, kH);
    Canvas& c = s.canvas;
    const float cx = kW * 0.5f;
    const Shape glint = word("GLINT", cx, 24, 250);
    const Shape run = word("RUN", cx, 300, 200);
    paintWord(c, glint, rgb(255, 214, 64), rgb(250, 128, 30), 14);
    paintWord(c, run, rgb(110, 220, 255), rgb(60, 120, 235), 12);

    // A glint on the I: a four-point sparkle with a halo, above its top end.
    const float scale = 250 / kCell;
    const float iX = cx - wordWidth("GLINT") * scale * 0.5f +
                     (letterWidth('G') + letterWidth('L') + 2 * kLetterGap + 22) * scale;
    const Vec2 spark{iX + 30, 60};
    const Shape sparkle = star(spark, 46, 9, 4, -kPi / 2);
    c.glow(sparkle, 26, kWhite, 0.55f);
    c.fill(offset(sparkle, 3), look::kInk, 0.5f);
    c.fill(sparkle, kWhite);
    return s;
}

}  // namespace

void addTitleSprites(SpriteSet& set) { set.add("Sprites/UI/Title", titleLogo); }

}  // namespace assetgen
