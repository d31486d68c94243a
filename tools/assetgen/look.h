// The house look shared by every sprite: dark ink outlines, soft shading and glossy highlights.
#pragma once

#include "canvas.h"

namespace assetgen::look {

inline const Color kInk = rgb(30, 22, 42);  // outline colour of everything in the play field
inline constexpr float kOutline = 4.0f;     // outline width in pixels at 100 pixels per unit

// Obstacle palette: polished steel, warning red and yellow, warm wood.
inline const Color kSteelLight = rgb(236, 242, 250);
inline const Color kSteel = rgb(176, 188, 206);
inline const Color kSteelDark = rgb(96, 106, 130);
inline const Color kWarnRed = rgb(232, 62, 74);
inline const Color kWarnYellow = rgb(255, 198, 52);
inline const Color kWood = rgb(198, 122, 62);
inline const Color kWoodLight = rgb(232, 168, 96);
inline const Color kWoodDark = rgb(122, 66, 36);

// Steel shaded across a horizontal bar from `top` to `bottom` (y in pixels).
Paint steelAcross(float top, float bottom, Color base = kSteel);

// Ink outline around `shape`, then the shape filled with `paint`.
void body(Canvas& c, const Shape& shape, const Paint& paint, float outline = kOutline, Color ink = kInk);
void body(Canvas& c, const Shape& shape, Color color, float outline = kOutline, Color ink = kInk);

// Darker rim on the side away from the light (light comes from the upper left).
void shadeRim(Canvas& c, const Shape& shape, Color dark, float depth, float opacity = 1.0f);
// Lighter rim on the lit side.
void lightRim(Canvas& c, const Shape& shape, Color light, float depth, float opacity = 1.0f);
// A soft white gloss spot.
void gloss(Canvas& c, Vec2 centre, Vec2 radii, float opacity = 0.55f, float rotation = 0.0f);
// A soft shadow under a shape, as if it stood a little in front of the wall.
void dropShadow(Canvas& c, const Shape& shape, Vec2 offsetBy, float softness, float opacity = 0.35f);

// A full shaded body: outline, fill, dark rim, light rim and gloss at the upper left of its box.
void shadedBody(Canvas& c, const Shape& shape, Color base, float outline = kOutline, bool withGloss = true);

}  // namespace assetgen::look
