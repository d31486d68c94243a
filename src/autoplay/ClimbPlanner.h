#pragma once
// Chooses, one physics step at a time, whether the pointer should be held: it tries plans of
// the form "hold, let go, hold again, let go and rest" against the strip forecast and keeps
// the one that ends highest with the creature's capsule clear of every forecast span. When
// no plan stays clear for the whole look-ahead, it takes the one that stays clear longest.
#include "autoplay/StripForecast.h"

namespace glint {

/// The creature as the planner steps it: the same rules as the creature's own physics step.
struct CreatureState {
  float head = 0;          ///< head height, world units
  float tail = 0;          ///< tail height
  float retractSpeed = 0;  ///< tail speed of the next retraction step, units per second
  bool active = false;     ///< in motion (climbing or retracting)
};

struct ClimbPlannerSettings {
  float dt = 0.02f;            ///< physics step, seconds
  float climbSpeed = 14;       ///< head speed while held
  float retractStart = 10;     ///< first retraction speed
  float retractAccel = 3;      ///< added after each retraction step
  float below = 0.45f;         ///< capsule reach below the tail
  float above = 0.45f;         ///< capsule reach above the head
  float margin = 0.12f;        ///< kept between the capsule and any forecast span
  /// Per unit of band still stretched when the look-ahead ends: beyond it the tail would
  /// sweep through rows the forecast has not looked at.
  float stretchPenalty = 5.0f;
  float ceiling = 1e9f;        ///< the head is not planned above this height
};

class ClimbPlanner {
 public:
  explicit ClimbPlanner(ClimbPlannerSettings settings) : s_(settings) {}

  /// One step of the creature under `hold`.
  CreatureState Step(CreatureState c, bool hold) const;

  /// Whether to hold the pointer for the coming step.
  bool Decide(const CreatureState& now, const StripForecast& forecast);

  /// What the last decision found: whether a clear plan existed, and its end height.
  bool LastPlanClear() const { return lastClear_; }

 private:
  bool Hits(const CreatureState& c, int step, const StripForecast& f) const;
  // Best end value of plans from `c` at `step` with `holds` hold segments still allowed.
  float Search(const CreatureState& c, int step, int holds, const StripForecast& f, float best);
  float RestValue(CreatureState c, int step, const StripForecast& f, int* clearUntil = nullptr) const;

  ClimbPlannerSettings s_;
  int horizon_ = 0;
  bool lastClear_ = true;
};

}  // namespace glint
