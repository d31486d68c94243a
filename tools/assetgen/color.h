// Straight-alpha colours in 0..1 and the little colour arithmetic the painters use.
#pragma once

#include "math2d.h"

namespace assetgen {

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
};

inline Color rgb(int r, int g, int b, float a = 1.0f) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
}
inline Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
inline Color mix(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}
// Towards white (amount > 0) or towards black (amount < 0), keeping alpha.
inline Color shade(Color c, float amount) {
    const Color target = amount >= 0.0f ? Color{1, 1, 1, c.a} : Color{0, 0, 0, c.a};
    return mix(c, target, std::fabs(amount));
}
// Shift the colour towards a cool or warm tint while darkening: reads better than plain black shading.
inline Color deepen(Color c, float amount, Color tint = {0.10f, 0.06f, 0.18f, 1.0f}) {
    return mix(c, withAlpha(tint, c.a), amount);
}

inline const Color kWhite{1, 1, 1, 1};
inline const Color kBlack{0, 0, 0, 1};
inline const Color kClear{0, 0, 0, 0};

}  // namespace assetgen
