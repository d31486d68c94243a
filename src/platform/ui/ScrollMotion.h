#pragma once
// The motion of a scroll view along one axis: where its content stands (canvas units, 0 at the
// start, `max` at the end), dragged with a rubber band past either end, gliding on with the
// drag's speed after release and slowing down, and pulled back softly when it stands past an
// end. Plain arithmetic, stepped by the owner once per frame.
namespace glint {

class ScrollMotion {
 public:
  /// Share of the glide's speed left after one second.
  float decelerationRate = 0.135f;
  /// About how long (seconds) the pull back from past an end takes.
  float elasticity = 0.1f;
  /// Speeds below this (units per second) stop the glide.
  static constexpr float kRestSpeed = 1.0f;

  float position() const { return position_; }
  float velocity() const { return velocity_; }
  bool dragging() const { return dragging_; }
  /// The far end; the near end is 0. A change keeps the position (the pull back brings it in).
  void SetRange(float max, float viewSize);
  float max() const { return max_; }
  /// Jumps to `position` within the ends and stops.
  void JumpTo(float position);

  void BeginDrag();
  /// The pointer moved the content by `delta` units since the last call.
  void Drag(float delta);
  void EndDrag();
  /// A wheel step: moves by `delta` units and stays within the ends.
  void Scroll(float delta);
  /// Advances the glide or the pull back by `dt` seconds.
  void Step(float dt);
  /// True while it glides or is pulled back (not while still or held by a drag).
  bool moving() const;

 private:
  /// How far the content follows a pull of `overshoot` units past an end: less and less.
  float Rubber(float overshoot) const;
  float Overshoot(float position) const;

  float position_ = 0;
  float velocity_ = 0;
  float max_ = 0;
  float viewSize_ = 1;
  bool dragging_ = false;
  float dragRaw_ = 0;       // where the content would be without the rubber band
  float lastPosition_ = 0;  // at the previous step, for the drag's speed
};

}  // namespace glint
