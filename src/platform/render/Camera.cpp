/*
 * Converts points between world units, viewport coordinates (0 to 1 across the view) and screen
 * pixels, the pixel conversions going through the viewport ones. The cameras also share one main
 * pointer, taken on enable only while it is null.
 */
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"

namespace glint {

Camera* Camera::main() { return main_; }

void Camera::OnEnable() {
  if (!main_) main_ = this;
}

void Camera::OnDisable() {
  // Does not hand over to another camera that is already enabled; a later OnEnable fills the gap.
  if (main_ == this) main_ = nullptr;
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  const Vec3 c = gameObject().position();
  const float halfH = orthographicSize, halfW = orthographicSize * aspect();
  const float ndcX = v.x * 2 - 1 - projectionOffset_.x;
  const float ndcY = v.y * 2 - 1 - projectionOffset_.y;
  // The depth in v.z is dropped, so a round trip lands at z 0.
  return {c.x + ndcX * halfW, c.y + ndcY * halfH, 0};
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
  const Vec3 c = gameObject().position();
  const float halfH = orthographicSize, halfW = orthographicSize * aspect();
  const float ndcX = (w.x - c.x) / halfW + projectionOffset_.x;
  const float ndcY = (w.y - c.y) / halfH + projectionOffset_.y;
  return {(ndcX + 1) / 2, (ndcY + 1) / 2, w.z - c.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  return ViewportToWorldPoint({s.x / pixelSize_.x, s.y / pixelSize_.y, s.z});
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
  const Vec3 v = WorldToViewportPoint(w);
  return {v.x * pixelSize_.x, v.y * pixelSize_.y, v.z};
}

}  // namespace glint
