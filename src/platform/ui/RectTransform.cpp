#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"

namespace glint {

RectTransform* RectTransform::parentRect() const {
  GameObject* parent = gameObject().parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
  Vec2 span{0, 0};
  if (const RectTransform* parent = parentRect()) {
    const Rect p = parent->rect();
    span = {p.width * (anchorMax_.x - anchorMin_.x), p.height * (anchorMax_.y - anchorMin_.y)};
  }
  const float w = span.x + sizeDelta_.x;
  const float h = span.y + sizeDelta_.y;
  return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vec2 RectTransform::AnchorReference() const {
  const RectTransform* parent = parentRect();
  if (!parent) return {0, 0};
  const Rect p = parent->rect();
  const Vec2 lo{p.x + anchorMin_.x * p.width, p.y + anchorMin_.y * p.height};
  const Vec2 hi{p.x + anchorMax_.x * p.width, p.y + anchorMax_.y * p.height};
  return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

Vec2 RectTransform::anchoredPosition() const {
  return gameObject().localPosition().xy() - reference_;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  reference_ = AnchorReference();
  const Vec3 local = gameObject().localPosition();
  gameObject().SetLocalPosition({reference_.x + position.x, reference_.y + position.y, local.z});
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  const Vec2 kept = anchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  SetAnchoredPosition(kept);
  RefreshChildren();
}

void RectTransform::SetPivot(Vec2 pivot) {
  const Vec2 kept = anchoredPosition();
  pivot_ = pivot;
  SetAnchoredPosition(kept);
  RefreshChildren();
}

void RectTransform::SetSizeDelta(Vec2 size) {
  if (size == sizeDelta_) return;
  sizeDelta_ = size;
  // The pivot's reference moves with the size only through the parent, so this element stays
  // put; its children are laid out against the new rectangle.
  RefreshChildren();
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
  Vec2 span{0, 0};
  if (const RectTransform* parent = parentRect()) {
    const Rect p = parent->rect();
    span = {p.width * (anchorMax_.x - anchorMin_.x), p.height * (anchorMax_.y - anchorMin_.y)};
  }
  Vec2 delta = sizeDelta_;
  if (horizontal) {
    delta.x = size - span.x;
  } else {
    delta.y = size - span.y;
  }
  SetSizeDelta(delta);
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
  const Rect r = rect();
  const Affine m = gameObject().localToWorld();
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.x + r.width, r.y});
  out[2] = m.Apply({r.x + r.width, r.y + r.height});
  out[3] = m.Apply({r.x, r.y + r.height});
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  const Affine m = gameObject().localToWorld();
  if (m.Determinant() == 0) return false;  // scaled to nothing: nothing to hit
  return rect().Contains(m.Inverse().Apply(screen));
}

void RectTransform::RefreshLayout() {
  const Vec2 kept = anchoredPosition();
  SetAnchoredPosition(kept);
  RefreshChildren();
}

void RectTransform::RefreshChildren() {
  for (GameObject* child : gameObject().children()) {
    if (auto* rt = child->GetComponent<RectTransform>()) {
      rt->RefreshLayout();
    }
  }
}

void RectTransform::Awake() {
  // A clone carries its original's reference point; under a parent of another size the
  // anchored position must still hold, so derive the reference again.
  RefreshLayout();
}

}  // namespace glint
