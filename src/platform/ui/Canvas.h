#pragma once
// The root of a UI: a screen-space canvas drawn after the world. Its object sits at the
// screen's centre (pixels, bottom-left origin) and is scaled by the scale factor, so children
// are laid out in canvas units on a reference resolution whatever the window.
//
// Scaling (the canvas scaler): the scale factor blends the width and height ratios of the
// screen to the reference resolution logarithmically by `matchWidthOrHeight` (0: match width,
// 1: match height), so a 1080 x 1920 layout fits phones from 9:16 to 9:21, tablets and desktop
// windows. The root rectangle is the screen size divided by the scale factor.
#include "platform/Math.h"
#include "platform/core/Component.h"

namespace glint {

class RectTransform;

class Canvas : public ComponentT<Canvas> {
 public:
  Canvas() : ComponentT<Canvas>(ComponentFamily::Canvas) {}

  Vec2 referenceResolution{1080, 1920};
  /// How the scale factor follows the screen: blend the two ratios by matchWidthOrHeight, or
  /// expand (the smaller ratio), so the whole reference rectangle is always on screen and the
  /// root rectangle is at least the reference in both directions.
  enum class ScreenMatchMode : unsigned char { MatchWidthOrHeight, Expand };
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;
  /// Canvases draw in this order (higher on top); ties by creation.
  int sortingOrder = 0;

  /// The current scale factor: screen pixels per canvas unit.
  float scaleFactor() const { return scaleFactor_; }
  /// The screen size the layout was last fitted to.
  Vec2i screenSize() const { return screen_; }

  /// Fits the canvas to a screen of `size` pixels: scale factor, root rectangle, and the layout
  /// of every element under it. Does nothing when the size is unchanged.
  void Fit(Vec2i size);

  /// The canvas that holds `object` (the nearest ancestor with a Canvas), or null.
  static Canvas* Of(const GameObject& object);

  void Awake() override;

 private:
  float scaleFactor_ = 1;
  Vec2i screen_{0, 0};
};

}  // namespace glint
