#pragma once
// The mark on the focused control: a ring around a round control, a frame around any other,
// breathing gently (a slow swell of size and brightness) so the eye finds it at once. The menu
// focus puts it around the control every frame just before the canvases are drawn, so it
// follows a control that slides or grows, or hides it.
//
// The ring is a bright line between dark edges over a soft halo; its line and edges keep their
// width in canvas units on controls of any size (drawn as rings, not a scaled picture). The
// frame is one sliced picture of the same line, edges and halo.
//
// Put it on an object of its own under the canvas, after the screens (it draws over them),
// with the ring's three images and the frame's image as children that do not catch the pointer.
#include <memory>

#include "platform/Math.h"
#include "platform/core/Component.h"

namespace glint {

class Image;
class UiMaterial;

class FocusHighlight : public ComponentT<FocusHighlight> {
 public:
  // ---- scene-configured ----
  /// The ring's halo: a picture of a soft glow that peaks `haloLineShare` of its width from
  /// its centre.
  Image* ringHalo = nullptr;
  float haloLineShare = 0.4f;
  /// The ring's dark edges and its line (their materials are made here).
  Image* ringEdge = nullptr;
  Image* ringLine = nullptr;
  /// Widths of the ring's line and of each dark edge beside it, canvas units.
  float lineWidth = 8;
  float edgeWidth = 3;
  /// Around the other controls (a sliced picture).
  Image* frame = nullptr;
  /// Where the frame picture's line runs: inset from the image's edge, canvas units.
  float frameLineInset = 0;
  /// Between the control's edge and the middle of the mark's line, canvas units.
  float gap = 12;
  /// A control whose width and height differ by at most this share of the larger is round.
  float roundTolerance = 0.1f;
  /// The breath: seconds per swell, how far the line moves out at its widest (canvas units),
  /// and the mark's alpha at the low point (1 at the high point).
  float breathPeriod = 1.6f;
  float breathGrow = 6;
  float breathAlphaLow = 0.6f;

  /// Puts the mark around `screenRect` (pixels, bottom-left origin), faded by `alpha` (the
  /// fade of the control's screen), at breath phase `time` (game seconds).
  void Show(const Rect& screenRect, float alpha, double time);
  void Hide();
  /// Whether a mark is drawn now.
  bool shown() const { return shown_; }
  /// Whether the mark drawn now is the ring (else the frame).
  bool roundShown() const { return round_; }

  void Awake() override;
  void VisitReferences(ReferenceVisitor& visit) override;

 private:
  void ShowRing(Vec2 centre, float radius, float out, float alpha);
  void ShowFrame(Vec2 centre, Vec2 size, float out, float alpha);

  std::shared_ptr<UiMaterial> edgeMaterial_;
  std::shared_ptr<UiMaterial> lineMaterial_;
  bool shown_ = false;
  bool round_ = false;
};

}  // namespace glint
