#pragma once
// Static sizing and rotation helpers: fitting a sprite's aspect inside a box (the shop's cells
// and the theme previews) and turning a 2D vector (the main menu's fan of buttons).
#include "platform/Math.h"

namespace glint {

class Image;
struct Sprite;

namespace Vostra {

class Utils {
 public:
  /// The largest size of `imgSize`'s aspect that fits in `boundary`. An empty image size
  /// gives an empty size.
  static Vec2 GetScaledDimension(Vec2 imgSize, Vec2 boundary);
  /// Sizes the image to the sprite's pixel rectangle fitted inside `targetSize`. Nothing
  /// changes without an image or a sprite.
  static void MatchImageAspect(Image* image, const Sprite* sprite, Vec2 targetSize);
  /// The same inside the box turned a quarter (width and height swapped): the body sprite is
  /// drawn turned a quarter.
  static void MatchImageAspectReverse(Image* image, const Sprite* sprite, Vec2 targetSize);
  /// `v` turned counter-clockwise by `degrees`.
  static Vec2 Rotate(Vec2 v, float degrees);
};

/// Puts `sprite` on `image` sized to fit `bound` (turned a quarter when `quarterTurned`, as
/// the body is drawn): a theme's part in a shop cell or a preview. Nothing without an image.
void SetFittedSprite(Image* image, Sprite* sprite, Vec2 bound, bool quarterTurned);

}  // namespace Vostra
}  // namespace glint
