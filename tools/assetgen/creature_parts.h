// Parts shared by the twelve creatures: eyes, mouths, cheeks, the band texture and feet.
#pragma once

#include "look.h"
#include "sprite_set.h"

namespace assetgen::creature {

// Canvas sizes of the three theme sprites, in pixels at 100 per unit.
inline constexpr int kHeadSize = 128;
inline constexpr int kTailSize = 100;
// Along the band: its length in units is the body length, which the band reaches past each end
// point by half; 1 unit keeps the band's ends hidden inside the head and the tail.
inline constexpr int kBandLength = 100;
inline constexpr int kBandWidth = 64;    // across the band

// A round cartoon eye looking towards `look` (-1..1 each axis).
void eye(Canvas& c, Vec2 centre, float radius, Vec2 look = {0.1f, 0.15f}, Color iris = rgb(40, 30, 50));
// A closed, happy eye (an upward arc).
void happyEye(Canvas& c, Vec2 centre, float radius);
void smile(Canvas& c, Vec2 centre, float width, float depth, float thickness = 2.6f);
// An open smiling mouth with a tongue.
void openMouth(Canvas& c, Vec2 centre, float width, float height, Color tongue = rgb(240, 110, 130));
void cheeks(Canvas& c, Vec2 left, Vec2 right, float radius, Color blush = rgb(255, 120, 140));
void fang(Canvas& c, Vec2 top, float size);

// The band texture: a soft tube across the texture's height, uniform along its length so that it
// reads the same at any stretch. `stripe` (alpha 0 for none) runs down the middle of the tube.
Sprite band(Color base, Color stripe = kClear, float stripeWidth = 0.26f);

// A small rounded foot, toes pointing down.
void foot(Canvas& c, Vec2 centre, float width, Color color);

}  // namespace assetgen::creature
