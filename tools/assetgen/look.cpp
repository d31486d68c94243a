#include "look.h"

namespace assetgen::look {

void body(Canvas& c, const Shape& shape, const Paint& paint, float outline, Color ink) {
    if (outline > 0.0f) c.fill(offset(shape, outline), ink);
    c.fill(shape, paint);
}

void body(Canvas& c, const Shape& shape, Color color, float outline, Color ink) {
    body(c, shape, solid(color), outline, ink);
}

void shadeRim(Canvas& c, const Shape& shape, Color dark, float depth, float opacity) {
    const Shape rim = subtract(shape, translated(shape, Vec2{-depth, -depth}));
    c.fill(intersect(shape, offset(rim, depth * 0.25f)), dark, opacity, depth * 0.9f);
}

void lightRim(Canvas& c, const Shape& shape, Color light, float depth, float opacity) {
    const Shape rim = subtract(shape, translated(shape, Vec2{depth, depth}));
    c.fill(intersect(shape, rim), light, opacity, depth * 0.8f);
}

void gloss(Canvas& c, Vec2 centre, Vec2 radii, float opacity, float rotation) {
    Shape s = ellipse(centre, radii);
    if (rotation != 0.0f) s = rotated(s, centre, rotation);
    c.fill(s, kWhite, opacity, std::min(radii.x, radii.y) * 0.9f);
}

void dropShadow(Canvas& c, const Shape& shape, Vec2 offsetBy, float softness, float opacity) {
    c.fill(translated(shape, offsetBy), Color{0.0f, 0.0f, 0.02f, 1.0f}, opacity, softness);
}

Paint steelAcross(float top, float bottom, Color base) {
    return linear(Vec2{0, top}, Vec2{0, bottom},
                  Stops{{0.0f, shade(base, 0.2f)}, {0.25f, shade(base, 0.75f)}, {0.45f, base},
                        {0.8f, deepen(base, 0.35f)}, {1.0f, deepen(base, 0.55f)}});
}

void shadedBody(Canvas& c, const Shape& shape, Color base, float outline, bool withGloss) {
    const Box& b = shape.bounds;
    const float w = b.x1 - b.x0, h = b.y1 - b.y0;
    body(c, shape, linear(Vec2{b.x0, b.y0}, Vec2{b.x0 + w * 0.3f, b.y1}, shade(base, 0.12f), deepen(base, 0.12f)),
         outline);
    const float depth = std::max(2.0f, std::min(w, h) * 0.14f);
    shadeRim(c, shape, deepen(base, 0.45f), depth, 0.8f);
    lightRim(c, shape, shade(base, 0.45f), depth * 0.5f, 0.6f);
    if (withGloss) {
        gloss(c, Vec2{b.x0 + w * 0.32f, b.y0 + h * 0.26f}, Vec2{w * 0.16f, h * 0.09f}, 0.5f, radians(-30.0f));
    }
}

}  // namespace assetgen::look
