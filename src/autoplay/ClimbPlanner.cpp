#include "autoplay/ClimbPlanner.h"

#include <algorithm>
#include <limits>

namespace glint {

namespace {
constexpr float kNone = -std::numeric_limits<float>::infinity();
// Let-go lengths tried between two holds: until the tail is up (0), or a few steps only.
constexpr int kPartialReleases[] = {0, 3};
constexpr int kSecondHoldStride = 2;
constexpr int kMaxHolds = 2;
}  // namespace

CreatureState ClimbPlanner::Step(CreatureState c, bool hold) const {
  if (hold) {
    c.active = true;
    c.head += s_.climbSpeed * s_.dt;
    c.retractSpeed = s_.retractStart;
  } else if (c.active) {
    if (c.tail < c.head) {
      float step = s_.dt * c.retractSpeed;
      c.retractSpeed += s_.retractAccel;
      if (c.tail + step > c.head) step = c.head - c.tail;
      c.tail += step;
    } else {
      c.active = false;
    }
  }
  return c;
}

// The trigger pass of coming step `step` (1-based) sees the creature after its move and the
// groups after step - 1 advances.
bool ClimbPlanner::Hits(const CreatureState& c, int step, const StripForecast& f) const {
  return f.Blocked(step - 1, c.tail - s_.below - s_.margin, c.head + s_.above + s_.margin);
}

float ClimbPlanner::RestValue(CreatureState c, int step, const StripForecast& f, int* clearUntil) const {
  for (int k = step + 1; k <= horizon_; ++k) {
    c = Step(c, false);
    if (Hits(c, k, f)) {
      if (clearUntil) *clearUntil = k - 1;
      return kNone;
    }
  }
  if (clearUntil) *clearUntil = horizon_;
  return c.head - s_.stretchPenalty * (c.head - c.tail);
}

float ClimbPlanner::Search(const CreatureState& start, int step, int holds, const StripForecast& f,
                           float best) {
  float value = RestValue(start, step, f);
  best = std::max(best, value);
  if (holds == 0) return value;
  // Walk the longest clear hold first, then try shorter ones, each followed by a let-go.
  CreatureState c = start;
  int k = step;
  CreatureState states[StripForecast::kMaxSteps + 1];
  int longest = 0;
  while (k < horizon_) {
    CreatureState n = Step(c, true);
    if (n.head > s_.ceiling || Hits(n, k + 1, f)) break;
    c = n;
    ++k;
    states[++longest] = c;
  }
  const int stride = holds == kMaxHolds ? 1 : kSecondHoldStride;
  for (int n = longest; n >= 1; n -= (n == longest ? 1 : stride)) {
    const int at = step + n;
    // No plan from here can end above the head climbing all the remaining steps.
    const float bound = states[n].head + s_.climbSpeed * s_.dt * static_cast<float>(horizon_ - at);
    if (bound <= best) break;
    if (holds == 1) {
      const float v = RestValue(states[n], at, f);
      value = std::max(value, v);
      best = std::max(best, v);
      continue;
    }
    for (int release : kPartialReleases) {
      CreatureState r = states[n];
      int t = at;
      bool clear = true;
      do {
        r = Step(r, false);
        ++t;
        if (t > horizon_ || Hits(r, t, f)) {
          clear = false;
          break;
        }
      } while (release == 0 ? r.tail < r.head : t - at < release);
      if (!clear) continue;
      const float v = Search(r, t, holds - 1, f, best);
      value = std::max(value, v);
      best = std::max(best, v);
    }
  }
  return value;
}

bool ClimbPlanner::Decide(const CreatureState& now, const StripForecast& f) {
  horizon_ = f.Steps();
  // Holding now against letting go now: each side's best clear plan.
  const CreatureState held = Step(now, true);
  float holdValue = kNone;
  if (held.head <= s_.ceiling && !Hits(held, 1, f)) {
    holdValue = Search(held, 1, kMaxHolds, f, kNone);
  }
  const CreatureState released = Step(now, false);
  float releaseValue = kNone;
  if (!Hits(released, 1, f)) releaseValue = Search(released, 1, kMaxHolds, f, holdValue);
  lastClear_ = holdValue > kNone || releaseValue > kNone;
  if (lastClear_) return holdValue > releaseValue;
  // Nothing stays clear: hold or let go, whichever stays clear longer (then climbs higher).
  int bestUntil = -1;
  bool hold = false;
  CreatureState c = now;
  for (int n = 0; n <= horizon_; ++n) {
    int until = 0;
    if (n > 0) {
      c = Step(c, true);
      if (Hits(c, n, f)) break;
    }
    RestValue(c, n, f, &until);
    if (until > bestUntil) {
      bestUntil = until;
      hold = n > 0;
    }
  }
  return hold;
}

}  // namespace glint
