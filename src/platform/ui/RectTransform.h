#pragma once
// The layout of a UI element: anchors in its parent's rectangle, a pivot, an anchored position
// and a size delta, in canvas units. The element's scene object keeps its local rotation and
// scale; its local position is derived from the layout and rewritten whenever the layout or
// the parent's rectangle changes, so world positions of UI elements are screen pixels (origin
// bottom-left, y up) and GameObject::position() reads them.
//
// anchoredPosition is the pivot's offset from the anchor reference point (the anchors' corners
// in the parent's rectangle, blended by the pivot). When a parent's size changes, every child
// keeps its anchoredPosition and sizeDelta: its local position and rectangle follow.
#include "platform/Math.h"
#include "platform/core/Component.h"

namespace glint {

class RectTransform : public ComponentT<RectTransform> {
 public:
  // ---- configured values (set by the scene builder; change them through the setters in play) ----
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 pivot);

  /// The pivot's offset from the anchor reference point, canvas units.
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  void SetAnchoredX(float x) { SetAnchoredPosition({x, anchoredPosition().y}); }
  void SetAnchoredY(float y) { SetAnchoredPosition({anchoredPosition().x, y}); }

  /// The size beyond the anchors' span: with coinciding anchors it is the element's size.
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 size);
  /// Sets the width (horizontal) or height (vertical) the rectangle has with its current anchors.
  void SetSizeWithCurrentAnchors(bool horizontal, float size);

  /// The element's rectangle in its own local space: x, y is the minimum corner relative to the
  /// pivot, canvas units, without scale.
  Rect rect() const;
  Vec2 size() const { const Rect r = rect(); return {r.width, r.height}; }

  /// The four corners in world space (screen pixels): bottom-left, bottom-right, top-right,
  /// top-left, through the object's whole transform (scale and rotation included).
  void GetWorldCorners(Vec2 out[4]) const;
  /// The axis-aligned screen rectangle (pixels, bottom-left origin) holding those corners.
  Rect WorldBounds() const {
    Vec2 corners[4];
    GetWorldCorners(corners);
    return BoundsOf(corners);
  }
  /// Whether a screen point (pixels, bottom-left origin) lies inside the transformed rectangle.
  bool ContainsScreenPoint(Vec2 screen) const;

  /// The parent's RectTransform, or null at a canvas root.
  RectTransform* parentRect() const;

  /// Re-derives the local position from the layout (after the parent's rectangle changed);
  /// spreads to the children. Called by the canvas on a screen resize and by size changes.
  void RefreshLayout();

  /// Clones re-derive their place under their new parent.
  void Awake() override;

 private:
  Vec2 AnchorReference() const;  // in the parent's local space
  void RefreshChildren();

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  // The anchor reference point the local position was last derived from: the anchored
  // position is the local position minus this, so direct moves of the object (world-position
  // animations) and layout changes of the parent both keep it right.
  Vec2 reference_{};
};

}  // namespace glint
