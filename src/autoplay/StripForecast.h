#pragma once
// What the autoplayer expects to find in the creature's column over the next physics steps.
// The creature never moves sideways, so only a vertical strip around its x matters: for each
// coming step the forecast holds the height ranges inside that strip that some obstacle will
// cover. It is built by stepping a copy of each obstacle group's own motion state (the same
// rules the groups move by) and carrying the colliders' current world shapes along.
#include <vector>

namespace glint {

class GameController;
class Scene;

/// A height range, world units, lo <= hi.
struct HeightSpan {
  float lo = 0;
  float hi = 0;
};

class StripForecast {
 public:
  /// Steps ahead the forecast covers at most (1.2 s of physics steps).
  static constexpr int kMaxSteps = 60;

  /// Forecasts `steps` physics steps of length `dt` for the strip of x in [left, right],
  /// keeping only what lies in heights [low, high]. Entry j is the field after j more advances
  /// of the groups: the field the trigger pass of the (j + 1)-th coming step sees.
  void Build(Scene& scene, const GameController& controller, float left, float right, float low,
             float high, int steps, float dt);

  int Steps() const { return steps_; }
  /// Blocked spans after `j` advances, unsorted.
  const std::vector<HeightSpan>& At(int j) const { return spans_[j]; }
  /// Whether [lo, hi] touches anything after `j` advances.
  bool Blocked(int j, float lo, float hi) const {
    for (const HeightSpan& s : spans_[j]) {
      if (s.lo <= hi && lo <= s.hi) return true;
    }
    return false;
  }

 /// What the forecaster remembers of one thrower group between builds: whether its volley
  /// was under way, and when it was seen to fall idle (game clock), -1 when not known.
  struct ThrowerMemory {
    const void* group = nullptr;
    bool wasActive = false;
    double idleSince = -1;
    bool seen = false;  ///< met in the latest build
  };

 private:
  friend struct ForecastBuilder;
  std::vector<ThrowerMemory> throwerMemory_;
  int steps_ = 0;
  std::vector<std::vector<HeightSpan>> spans_ = std::vector<std::vector<HeightSpan>>(kMaxSteps + 1);
};

}  // namespace glint
