#include "platform/ui/ScrollMotion.h"

#include <algorithm>
#include <cmath>

namespace glint {

namespace {
// How stiff the rubber band is: a pull of a whole view past an end shows about a third of it.
constexpr float kRubberStiffness = 0.55f;
// How quickly the drag's measured speed follows the pointer (per second).
constexpr float kSpeedFollow = 10.0f;
// Close enough to the end to stand on it (units).
constexpr float kSettle = 0.01f;
}  // namespace

void ScrollMotion::SetRange(float max, float viewSize) {
  max_ = std::max(0.0f, max);
  viewSize_ = std::max(1.0f, viewSize);
}

void ScrollMotion::JumpTo(float position) {
  position_ = std::clamp(position, 0.0f, max_);
  lastPosition_ = position_;
  dragRaw_ = position_;
  velocity_ = 0;
}

float ScrollMotion::Overshoot(float position) const {
  if (position < 0) return position;
  if (position > max_) return position - max_;
  return 0;
}

float ScrollMotion::Rubber(float overshoot) const {
  const float a = std::abs(overshoot);
  const float shown = (1 - 1 / (a * kRubberStiffness / viewSize_ + 1)) * viewSize_;
  return overshoot < 0 ? -shown : shown;
}

void ScrollMotion::BeginDrag() {
  dragging_ = true;
  velocity_ = 0;
  // Grabbing content that stands past an end keeps it where it is drawn.
  dragRaw_ = position_;
  const float over = Overshoot(position_);
  if (over != 0) {
    // Invert the rubber band so the content does not jump under the finger.
    const float a = std::min(std::abs(over), viewSize_ * 0.999f);
    const float raw = (1 / (1 - a / viewSize_) - 1) * viewSize_ / kRubberStiffness;
    dragRaw_ = (over < 0 ? 0 : max_) + (over < 0 ? -raw : raw);
  }
  lastPosition_ = position_;
}

void ScrollMotion::Drag(float delta) {
  if (!dragging_) return;
  dragRaw_ += delta;
  const float over = Overshoot(dragRaw_);
  position_ = over == 0 ? dragRaw_ : (over < 0 ? 0 : max_) + Rubber(over);
}

void ScrollMotion::EndDrag() { dragging_ = false; }

void ScrollMotion::Scroll(float delta) {
  position_ = std::clamp(position_ + delta, 0.0f, max_);
  dragRaw_ = position_;
  velocity_ = 0;
}

bool ScrollMotion::moving() const { return !dragging_ && (velocity_ != 0 || Overshoot(position_) != 0); }

void ScrollMotion::Step(float dt) {
  if (dt <= 0) return;
  if (dragging_) {
    const float measured = (position_ - lastPosition_) / dt;
    velocity_ += (measured - velocity_) * std::min(1.0f, dt * kSpeedFollow);
    lastPosition_ = position_;
    return;
  }
  const float over = Overshoot(position_);
  if (over != 0) {
    // A critically damped spring toward the end it passed (keeps the glide's speed at first).
    const float target = position_ - over;
    const float omega = 2 / elasticity;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = position_ - target;
    const float temp = (velocity_ + omega * change) * dt;
    velocity_ = (velocity_ - omega * temp) * decay;
    position_ = target + (change + temp) * decay;
    if (std::abs(position_ - target) < kSettle && std::abs(velocity_) < kRestSpeed) {
      position_ = target;
      velocity_ = 0;
    }
  } else if (velocity_ != 0) {
    velocity_ *= std::pow(decelerationRate, dt);
    if (std::abs(velocity_) < kRestSpeed) velocity_ = 0;
    position_ += velocity_ * dt;
  }
  lastPosition_ = position_;
  dragRaw_ = position_;
}

}  // namespace glint
