#pragma once
// The cave beyond the lava walls. A window wider than the play field shows view on both sides
// of it; two panels of rock cover that view from each wall's outer edge to past the screen's
// edge, drawn in front of everything in play, so that what a phone's screen edge would hide
// (slider pipes, the ends of gate lines, logs coming in, arrows flying out) stays hidden.
// The rock is anchored to the world in whole tiles, so it scrolls past like the walls do.
// On a view no wider than the field the panels are switched off.
#include "platform/Math.h"
#include "platform/core/Component.h"

namespace glint {

class SpriteRenderer;

class CaveSides : public ComponentT<CaveSides> {
 public:
  /// The panels reach this far past the view's edges, world units, so no seam shows.
  static constexpr float kViewMargin = 1.0f;
  /// Less than this width of field-free view on a side (world units) counts as none.
  static constexpr float kMinSideWidth = 1e-3f;

  // ---- configured by the scene ----
  /// The play field's corner markers (the view-corner markers of the game controller).
  GameObject* bottomLeftTrans = nullptr;
  GameObject* topRightTrans = nullptr;
  /// Tiled sprites drawing the left and right panel, each on an object of its own.
  SpriteRenderer* leftSide = nullptr;
  SpriteRenderer* rightSide = nullptr;

  /// Sizes and places both panels for the current view and field.
  void Refit();

  void LateUpdate() override;
  void VisitReferences(ReferenceVisitor& visit) override;

 private:
  /// Covers world x in [x0, x1] and y in [y0, y1] with `side`, tiles anchored at world
  /// multiples of the tile's size; switches it off when the span is empty.
  static void Cover(SpriteRenderer* side, float x0, float x1, float y0, float y1, bool fromRight);
};

}  // namespace glint
