/*
 * Predicts which heights inside a vertical strip will be covered at each coming step, by stepping
 * copies of the obstacle groups' motion state. Build clears the old spans, hands each active
 * spawned group to the builder method for its type and runs Rest last, since Rest takes every
 * obstacle collider not yet claimed as still or rising with a hazard. Most group methods fill the
 * shared offsets array and let Translating or Turning carry the colliders' current shapes along
 * it; throwers push boxes instead. Only the thrower memory carries over from one build to the
 * next.
 */
#include "autoplay/StripForecast.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "obstacles/ComposedObstacleElement.h"
#include "obstacles/ComposedSwingObstacleElement.h"
#include "obstacles/MultiRenderersElement.h"
#include "obstacles/MultipleComponentsElement.h"
#include "obstacles/MultipleMovingLineObstacleProperties.h"
#include "obstacles/MultipleMovingSawsProperties.h"
#include "obstacles/MultipleSlideProperties.h"
#include "obstacles/MultipleSwingProperties.h"
#include "obstacles/MultipleThroughingObstacleProperties.h"
#include "obstacles/ObstacleElement.h"
#include "platform/colliders/Collider2D.h"
#include "platform/Math.h"
#include "platform/core/Scene.h"
#include "platform/physics/WorldShape.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController2D.h"
#include "session/BottomHazard.h"
#include "session/GameController.h"
#include "session/ObjectPooler.h"

namespace glint {

namespace {

using physics::WorldCapsule;
using physics::WorldCircle;
using physics::WorldQuad;
using physics::WorldShape;
using P = physics::Vec2;

constexpr int kObstacleLayer = PlayerController2D::LAYER_OBSTACLE;

// ---- a shape's height range inside the strip x in [l, r] ----

bool SpanOf(const WorldCircle& c, float l, float r, HeightSpan& out) {
  // Horizontal gap between the centre and the strip, zero when the centre is inside. With centre x
  // 3, radius 1 and a strip ending at 2.4, the gap is 0.6 and the half height 0.8.
  const float d = std::max({0.0f, l - c.center.x, c.center.x - r});
  if (d > c.radius) return false;
  const float h = std::sqrt(c.radius * c.radius - d * d);
  out = {c.center.y - h, c.center.y + h};
  return true;
}

// The capsule's spine clipped to the strip widened by the radius, then widened back: a little
// generous at the caps, never short.
bool SpanOf(const WorldCapsule& c, float l, float r, HeightSpan& out) {
  P a = c.a, b = c.b;
  const float lo = l - c.radius, hi = r + c.radius;
  // Ordering the ends by x lets the overlap test and the clamps below assume that a is the left
  // one.
  if (a.x > b.x) std::swap(a, b);
  if (b.x < lo || a.x > hi) return false;
  if (b.x == a.x) {  // an upright spine lies in the strip whole
    out = {std::min(a.y, b.y) - c.radius, std::max(a.y, b.y) + c.radius};
    return true;
  }
  // Divides by the spine's width, so the upright case has to return before this is called.
  auto yAt = [&](float x) { return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x); };
  const float y0 = yAt(std::max(a.x, lo)), y1 = yAt(std::min(b.x, hi));
  out = {std::min(y0, y1) - c.radius, std::max(y0, y1) + c.radius};
  return true;
}

// Clips the convex outline to both sides of the strip and takes the heights that are left.
bool SpanOf(const WorldQuad& q, float l, float r, HeightSpan& out) {
  // Cutting a convex outline along one line adds at most one corner, so four corners grow to six
  // at most and fit in eight.
  std::array<P, 8> a{}, b{};
  int n = 4;
  for (int i = 0; i < 4; ++i) a[i] = q.corners[i];
  auto clip = [](const std::array<P, 8>& in, int count, std::array<P, 8>& res, float edge, float sign) {
    int m = 0;
    for (int i = 0; i < count; ++i) {
      const P& p = in[i];
      const P& nx = in[(i + 1) % count];
      // A sign of 1 keeps what lies right of the edge, -1 what lies left of it. dp and dn are
      // distances to the edge, negative outside.
      const float dp = sign * (p.x - edge), dn = sign * (nx.x - edge);
      if (dp >= 0) res[m++] = p;
      if ((dp >= 0) != (dn >= 0)) {
        // The two ends lie on different sides here, so dp - dn cannot be zero. With dp = -3 and dn
        // = 1, t is 0.75, three quarters of the way to the next corner.
        const float t = dp / (dp - dn);
        res[m++] = {edge, p.y + (nx.y - p.y) * t};
      }
    }
    return m;
  };
  n = clip(a, n, b, l, 1.0f);
  if (n == 0) return false;
  n = clip(b, n, a, r, -1.0f);
  if (n == 0) return false;
  out = {a[0].y, a[0].y};
  for (int i = 1; i < n; ++i) {
    out.lo = std::min(out.lo, a[i].y);
    out.hi = std::max(out.hi, a[i].y);
  }
  return true;
}

// Picks the overload for the shape held. A new alternative in the variant needs its own overload
// above, or it would convert back to WorldShape and this function would call itself without end.
bool SpanOf(const WorldShape& s, float l, float r, HeightSpan& out) {
  return std::visit([&](const auto& shape) { return SpanOf(shape, l, r, out); }, s);
}

P Rotate(P p, P pivot, float c, float s) {
  const float x = p.x - pivot.x, y = p.y - pivot.y;
  return {pivot.x + c * x - s * y, pivot.y + s * x + c * y};
}

// Returns a turned copy and leaves the input alone, so callers pass the total angle from the
// starting pose and rounding does not build up over the steps. Positive degrees take (1, 0)
// towards (0, 1).
WorldShape Rotated(const WorldShape& shape, P pivot, float degrees) {
  const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  if (const auto* q = std::get_if<WorldQuad>(&shape)) {
    WorldQuad r = *q;
    for (P& p : r.corners) p = Rotate(p, pivot, c, s);
    return r;
  }
  if (const auto* ci = std::get_if<WorldCircle>(&shape)) {
    WorldCircle r = *ci;
    r.center = Rotate(r.center, pivot, c, s);
    return r;
  }
  WorldCapsule r = std::get<WorldCapsule>(shape);
  r.a = Rotate(r.a, pivot, c, s);
  r.b = Rotate(r.b, pivot, c, s);
  return r;
}

// Greatest distance from the pivot to any point of the shape. It bounds the shape's height at
// every angle, which lets Turning drop a shape before stepping it.
float ReachFrom(const WorldShape& shape, P pivot) {
  auto dist = [&](P p) { return std::hypot(p.x - pivot.x, p.y - pivot.y); };
  if (const auto* q = std::get_if<WorldQuad>(&shape)) {
    float m = 0;
    for (const P& p : q->corners) m = std::max(m, dist(p));
    return m;
  }
  if (const auto* c = std::get_if<WorldCircle>(&shape)) return dist(c->center) + c->radius;
  const auto& cap = std::get<WorldCapsule>(shape);
  return std::max(dist(cap.a), dist(cap.b)) + cap.radius;
}

WorldShape WorldShapeOf(const Collider2D& c) {
  return physics::ToWorld(c.LocalShape(), c.gameObject().localToWorld());
}

}  // namespace

// Working state of a single build. Build fills it by position, so the order of the fields matters.
// Each group method must write offsets[0] to offsets[steps] before it calls Translating or
// Turning, because the array still holds the previous group's values.
struct ForecastBuilder {
  StripForecast& f;
  Scene& scene;
  float left, right, low, high;
  int steps;
  float dt;
  // Colliders a group method has already accounted for; Rest skips them, as otherwise a moving
  // obstacle would also be recorded standing still.
  std::vector<const Collider2D*> claimed;
  std::vector<Collider2D*> scratch;
  std::array<float, StripForecast::kMaxSteps + 1> offsets{};

  // A span that merely touches the height band is kept, and kept whole rather than cut to the
  // band.
  void Push(int j, HeightSpan s) {
    if (s.hi < low || s.lo > high) return;
    f.spans_[j].push_back(s);
  }

  // The colliders in play under `unit` (the unit itself included).
  const std::vector<Collider2D*>& CollidersOf(GameObject& unit) {
    // The returned reference is to the shared scratch list, so it holds good only until the next
    // call. Claiming happens before any height or strip test, so Rest also skips colliders that
    // end up giving no span.
    scratch.clear();
    unit.GetComponentsInChildren<Collider2D>(scratch);
    std::erase_if(scratch, [](Collider2D* c) {
      return !c->isActiveAndEnabled() || c->gameObject().layer() != kObstacleLayer;
    });
    for (Collider2D* c : scratch) claimed.push_back(c);
    return scratch;
  }

  // `unit` slides along x by offsets[j] after j advances.
  void Translating(GameObject& unit) {
    for (Collider2D* c : CollidersOf(unit)) {
      const WorldShape shape = WorldShapeOf(*c);
      const physics::Aabb box = physics::BoundsOf(shape);
      // Sliding along x leaves heights unchanged, so one test covers all the steps.
      if (box.max.y < low || box.min.y > high) continue;
      HeightSpan s;
      for (int j = 0; j <= steps; ++j) {
        // Moves the strip the opposite way instead of moving the shape. For an offset of -3, the
        // strip [1.5, 2.5] is tested as [4.5, 5.5] against the shape where it stands now.
        if (SpanOf(shape, left - offsets[j], right - offsets[j], s)) Push(j, s);
      }
    }
  }

  // `unit` turns about `pivot` by offsets[j] degrees after j advances.
  void Turning(GameObject& unit, P pivot) {
    for (Collider2D* c : CollidersOf(unit)) {
      const WorldShape shape = WorldShapeOf(*c);
      const float reach = ReachFrom(shape, pivot);
      // Heights change with the angle, so the early test uses the full circle the shape can sweep
      // about the pivot.
      if (pivot.y + reach < low || pivot.y - reach > high) continue;
      HeightSpan s;
      for (int j = 0; j <= steps; ++j) {
        if (SpanOf(Rotated(shape, pivot, offsets[j]), left, right, s)) Push(j, s);
      }
    }
  }

  // A shape that stays put, or rises at `rise` units per second.
  void Rising(const Collider2D& c, float rise) {
    const WorldShape shape = WorldShapeOf(c);
    HeightSpan s;
    // Rising never changes x, so the strip is tested once and the span is then shifted. At 2 units
    // per second and 0.02 s steps, step 50 lies 2 units higher.
    if (!SpanOf(shape, left, right, s)) return;
    for (int j = 0; j <= steps; ++j) Push(j, {s.lo + rise * dt * j, s.hi + rise * dt * j});
  }

  // A projectile of half extents (hw, hh) about (x, y) in world units.
  void Box(int j, float x, float y, float hw, float hh) {
    if (x + hw < left || x - hw > right) return;
    Push(j, {y - hh, y + hh});
  }

  void Logs(MultipleMovingLineObstacleProperties& g) {
    for (int i = 0; i < g.noRows && i < static_cast<int>(g.movingObjectsElements.size()); ++i) {
      // A paused group gets zero offsets but still goes through Translating, so its logs are
      // claimed and recorded where they stand. movementSpeeds needs an entry for every row
      // visited.
      const float v = g.PauseGame() ? 0.0f : g.movementSpeeds[i];
      for (int j = 0; j <= steps; ++j) offsets[j] = v * dt * static_cast<float>(j);
      for (ComposedObstacleElement* log : g.movingObjectsElements[i]) Translating(log->gameObject());
    }
  }

  void Saws(MultipleMovingSawsProperties& g) {
    if (!g.throwingObjectGroups) return;
    for (auto& set : *g.throwingObjectGroups) {
      for (auto& row : set.throwingObjects) {
        for (MultiRenderersElement* saw : row.throwingObj) {
          // A copy of the row's rolling state, stepped by the saw's own rule.
          float x = saw->gameObject().localPosition().x;
          // Each saw is stepped on its own, because its speed depends on its own x. Only the
          // displacement from x0 is stored, as the collider shapes already stand at the current
          // position.
          const float x0 = x;
          bool ltr = row.IsLtr();
          float end = row.endPos.x;
          offsets[0] = 0;
          for (int j = 1; j <= steps; ++j) {
            if (!g.PauseGame()) {
              // The speed goes from row.speed at x = 0 to kSlowestShare of it where |x| equals
              // fireDistance.
              float v = Lerp(row.speed, MultipleMovingSawsProperties::kSlowestShare * row.speed,
                             std::fabs(x) / std::fabs(row.fireDistance)) * dt;
              float next = ltr ? x + v : x - v;
              // A saw that would overshoot stops exactly on the end and loses the rest of that
              // step, then heads for the mirrored end. From 1.95 with a move of 0.1 and end 2, it
              // lands on 2 and next aims for -2.
              if (ltr ? next > end : next < end) {
                next = end;
                ltr = !ltr;
                end = -end;
              }
              x = next;
            }
            offsets[j] = x - x0;
          }
          Translating(saw->gameObject());
        }
      }
    }
  }

  void Slides(MultipleSlideProperties& g) {
    if (!g.throwingObjectGroups) return;
    struct Copy {
      float pos, maxPos, minPos, covered, total, speed, delay;
      bool ltr;
      GameObject* unit;
    };
    // All rows are copied first and stepped together, because a row's start depends on how far the
    // row before it has come. Each row needs at least one throwing object, since front() is read.
    std::vector<Copy> rows;
    for (auto& row : *g.throwingObjectGroups) {
      const auto& s = row.throwingObjects.front();
      rows.push_back({s.newPos, s.maxPos, s.minPos, s.currentDistance, s.totalDistance, s.speed,
                      row.moveDelay, s.IsLtr(), s.throwingObj ? &s.throwingObj->gameObject() : nullptr});
    }
    std::vector<std::array<float, StripForecast::kMaxSteps + 1>> xs(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) xs[i][0] = rows[i].pos;
    for (int j = 1; j <= steps; ++j) {
      for (std::size_t i = 0; i < rows.size(); ++i) {
        Copy& r = rows[i];
        // A row waits until its predecessor has covered more than its delay share: with delay 0.25
        // and total 8, more than 2 units. The predecessor has already moved in this step, so the
        // wait can end in the very step that passes the mark.
        const bool waits = i >= 1 && rows[i - 1].covered <= rows[i - 1].delay * rows[i - 1].total;
        if (!g.PauseGame() && !waits) {
          const float s = dt * r.speed * (r.ltr ? 1.0f : -1.0f);
          // Counting stops once the mark is passed, so covered stays above it and the next row is
          // never held back again.
          if (r.covered <= r.delay * r.total) r.covered += std::fabs(s);
          const float n = r.pos + s;
          // maxPos is the end being headed for, whichever side it is on, hence the comparison that
          // flips with direction. Swapping the two ends on arrival makes the old start the next
          // target.
          if (r.ltr ? n > r.maxPos : n < r.maxPos) {
            r.pos = r.maxPos;
            r.ltr = !r.ltr;
            std::swap(r.minPos, r.maxPos);
          } else {
            r.pos = n;
          }
        }
        xs[i][j] = r.pos;
      }
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // A row without an object has nothing to draw spans from, yet it was stepped above because
      // later rows wait on it.
      if (!rows[i].unit) continue;
      for (int j = 0; j <= steps; ++j) offsets[j] = xs[i][j] - xs[i][0];
      Translating(*rows[i].unit);
    }
  }

  void Swings(MultipleSwingProperties& g) {
    if (!g.swingingBalls) return;
    for (auto& p : *g.swingingBalls) {
      if (!p.swingObj || !p.swingObj->pivotElement) continue;
      GameObject& pivot = p.swingObj->pivotElement->gameObject();
      float angle = p.angle;
      bool ltr = p.IsLtr();
      offsets[0] = 0;
      for (int j = 1; j <= steps; ++j) {
        if (!g.PauseGame()) {
          const float limit = angle < 0 ? p.leftAngle : p.rightAngle;
          // Share of the way from hanging straight to the limit on the current side: -15 degrees
          // with a left limit of -60 gives 0.25. A zero limit counts as fully out, which avoids
          // dividing by zero.
          const float along = limit != 0 ? std::fabs(angle) / std::fabs(limit) : 1.0f;
          const float w = Lerp(p.maxSpeed, p.minSpeed, g.swingCurve.Evaluate(along));
          const float n = angle + w * dt * (ltr ? 1.0f : -1.0f);
          if (ltr && n > p.rightAngle) {
            angle = p.rightAngle;
            ltr = false;
          } else if (!ltr && n < p.leftAngle) {
            angle = p.leftAngle;
            ltr = true;
          } else {
            angle = n;
          }
        }
        // Relative to the current angle, since the world shapes that Turning reads are already
        // turned by it.
        offsets[j] = angle - p.angle;
      }
      const Vec3 at = pivot.position();
      Turning(pivot, {at.x, at.y});
    }
  }

  // Throwers fire in volleys whose schedule lives in the group's routine, not in its fields:
  // the rows of the volley under way are stepped exactly by the firing rule; for every other
  // burst the forecast knows only the earliest step it can start (from the sets' alternation,
  // the pause between the bursts of an unsplit group, and when the forecaster saw the group
  // fall idle), and from then on a projectile may lie anywhere between the cannon and as far
  // as it could have flown.
  void Throwers(MultipleThroughingObstacleProperties& g, StripForecast::ThrowerMemory& memory, double now) {
    if (!g.throwingObjectGroups || !g.throwingObjPooler || !g.throwingObjPooler->Prefab) return;
    float hw = 0.5f, hh = 0.5f;  // half extents of a projectile, from its template's collider
    auto* element = g.throwingObjPooler->Prefab->GetComponent<ObstacleElement>();
    if (element && element->_collider) {
      const physics::Aabb b = physics::BoundsOf(physics::ToWorld(element->_collider->LocalShape(), Affine{}));
      // Taking the larger side makes the box symmetric about the projectile's origin, so an
      // off-centre collider is covered whichever way it faces. Bounds from -0.2 to 0.6 give a half
      // width of 0.6.
      hw = std::max(std::fabs(b.min.x), std::fabs(b.max.x));
      hh = std::max(std::fabs(b.min.y), std::fabs(b.max.y));
    }
    // Drawn width, used for the launch spacing and the exit point; the collision box uses hw
    // instead.
    const float width = element && element->spriteRenderer
                            ? element->spriteRenderer->localRect().width * std::fabs(element->gameObject().localScale().x)
                            : 2 * hw;
    const Affine toWorld = g.gameObject().localToWorld();
    const bool paused = g.PauseGame();
    auto& sets = *g.throwingObjectGroups;
    auto active = [](const MultipleThroughingObstacleProperties::ThrowingObject& row) {
      return row.CurrentFiredElements() < row.NoFireElements &&
             (!row.throwingObj.empty() || row.CurrentFiringElements() > 0);
    };
    // Whether the sets now firing have even or odd indices; -1 means no row is active.
    int parity = -1;
    int crossSteps = steps;  // fewest steps a projectile of this group takes from cannon to exit
    for (std::size_t s = 0; s < sets.size(); ++s) {
      for (auto& row : sets[s].throwingObjects) {
        if (active(row)) parity = static_cast<int>(s % 2);
        const float run = std::fabs(row.endPos.x - row.startPos.x) + width / 2.0f;
        // With a run of 3.05, speed 5 and 0.02 s steps this gives 30.5, cut to 30. Rounding down
        // keeps the estimate on the early side.
        if (row.speed > 0) crossSteps = std::min(crossSteps, static_cast<int>(run / (row.speed * dt)));
      }
    }
    // Remember when the group fell idle: an unsplit group then rests two pauses.
    if (memory.group != &g) memory = {&g, parity >= 0, -1.0, true};
    memory.seen = true;
    if (parity >= 0) {
      memory.wasActive = true;
      // The idle time is set only on the change from active to idle. Later idle builds leave it
      // alone, so the rest is counted from the first build that noticed.
      memory.idleSince = -1;
    } else if (memory.wasActive) {
      memory.wasActive = false;
      memory.idleSince = now;
    }
    // For example, a wait of 0.25 s with 2 rows and 0.02 s steps gives 50 steps.
    const int restSteps = static_cast<int>(2.0f * g.unsyncWaitTime * static_cast<float>(g.noRows) / dt);

    // The volley under way, exactly; its last step is volleyEnd.
    int volleyEnd = 0;
    for (std::size_t s = 0; s < sets.size(); ++s) {
      for (auto& row : sets[s].throwingObjects) {
        // Shots are claimed even for rows that are not active; Rest would otherwise record them as
        // standing obstacles.
        for (ObstacleElement* shot : row.throwingObj) claimed.push_back(shot->_collider);
        if (!active(row)) continue;
        const float dir = row.IsLtr() ? 1.0f : -1.0f;
        // Local x values are added straight to this world origin, which relies on the group being
        // neither turned nor scaled.
        const Vec2 origin = toWorld.Apply({0, row.startPos.y});
        std::array<float, 8> xs{};
        // fired counts shots launched so far and gone counts those that have left; the volley is
        // over when gone reaches the row's number of shots.
        int count = 0, fired = row.CurrentFiringElements(), gone = row.CurrentFiredElements();
        for (ObstacleElement* shot : row.throwingObj) {
          if (count < static_cast<int>(xs.size())) xs[count++] = shot->gameObject().localPosition().x;
        }
        const float exitX = row.endPos.x + dir * width / 2.0f;
        for (int k = 0; k < count; ++k) Box(0, origin.x + xs[k], origin.y, hw, hh);
        int j = 1;
        for (; j <= steps && gone < row.NoFireElements; ++j) {
          if (!paused) {
            if (fired < row.NoFireElements && count < static_cast<int>(xs.size())) {
              const float spacing = width + row.fireDistance;
              // The newest shot must be a full spacing past the start before another leaves.
              // Starting at -6 with width 1 and fireDistance 2, it has to be beyond -3. At most
              // one shot launches per step, and it already moves in that step.
              const bool clear = count == 0 || (row.IsLtr() ? xs[count - 1] > row.startPos.x + spacing
                                                            : xs[count - 1] < row.startPos.x - spacing);
              if (clear) {
                xs[count++] = row.startPos.x;
                ++fired;
              }
            }
            int out = -1;
            for (int k = 0; k < count; ++k) {
              xs[k] += dt * row.speed * dir;
              if (row.IsLtr() ? xs[k] > exitX : xs[k] < exitX) {
                ++gone;
                out = k;
              }
            }
            if (out >= 0) {
              // Closing the gap keeps the shots in launch order, so xs[count - 1] stays the newest
              // one, which the spacing test reads.
              for (int k = out; k + 1 < count; ++k) xs[k] = xs[k + 1];
              --count;
            }
          }
          for (int k = 0; k < count; ++k) Box(j, origin.x + xs[k], origin.y, hw, hh);
        }
        // j has moved one past the last step run. A volley that outlasts the look-ahead therefore
        // gives steps + 1.
        volleyEnd = std::max(volleyEnd, j);
      }
    }
    // While paused no burst can begin; the shots in flight were already recorded standing still.
    if (paused) return;
    // The earliest step of each row's next burst.
    for (std::size_t s = 0; s < sets.size(); ++s) {
      for (auto& row : sets[s].throwingObjects) {
        int from = 1;
        if (!g.isSynched) {
          // One set: every burst starts together, two pauses after the last one ended.
          if (parity >= 0) {
            // Two steps are taken off so that the estimate errs towards an early start.
            from = volleyEnd + restSteps - 2;
          } else if (memory.idleSince >= 0) {
            // The first term is negative, the steps already rested. Idle for 0.4 s with 0.02 s
            // steps and a rest of 50 gives -20 + 50 - 2 = 28.
            from = std::max(1, static_cast<int>((memory.idleSince - now) / dt) + restSteps - 2);
          }
        } else if (parity >= 0) {
          // The other sets fire one step after this volley; this volley's sets after theirs.
          from = static_cast<int>(s % 2) == parity ? volleyEnd + crossSteps - 1 : volleyEnd;
        }
        const float dir = row.IsLtr() ? 1.0f : -1.0f;
        const Vec2 cannon = toWorld.Apply({row.startPos.x, row.startPos.y});
        for (int j = std::max(from, 1); j <= steps; ++j) {
          // The blocked stretch grows by one step of flight each time and always starts at the
          // cannon, because later shots of the burst may be anywhere along it. Speed 5 gives a
          // reach of 0.5 on the fifth step.
          const float reach = dir * row.speed * dt * static_cast<float>(j - from + 1);
          const float a = std::min(cannon.x, cannon.x + reach) - hw;
          const float b = std::max(cannon.x, cannon.x + reach) + hw;
          if (b < left || a > right) continue;
          Push(j, {cannon.y - hh, cannon.y + hh});
        }
      }
    }
  }

  void Rest() {
    // Sorted for the binary search below, so every group must have made its claims before this
    // runs.
    std::sort(claimed.begin(), claimed.end());
    for (Component* comp : scene.ActiveFamily(ComponentFamily::Collider)) {
      auto* c = static_cast<Collider2D*>(comp);
      if (c->gameObject().layer() != kObstacleLayer) continue;
      if (std::binary_search(claimed.begin(), claimed.end(), c)) continue;
      float rise = 0;
      // The nearest object upwards that carries a hazard decides the speed. A paused one leaves it
      // at zero, and the search still ends there.
      for (GameObject* o = &c->gameObject(); o; o = o->parent()) {
        if (auto* hazard = o->GetComponent<BottomHazard>()) {
          if (!hazard->IsPaused()) rise = hazard->movementSpeed;
          break;
        }
      }
      Rising(*c, rise);
    }
  }
};

void StripForecast::Build(Scene& scene, const GameController& controller, float left, float right,
                          float low, float high, int steps, float dt) {
  // Keeps every step index within offsets and spans_, both of which hold kMaxSteps + 1 entries.
  steps_ = std::clamp(steps, 0, kMaxSteps);
  // All entries are emptied, including those past steps_, so a shorter forecast leaves no stale
  // spans behind.
  for (auto& s : spans_) s.clear();
  ForecastBuilder b{*this, scene, left, right, low, high, steps_, dt, {}, {}, {}};
  const double now = scene.clock().FrameTime();
  // Throwers sets the mark again for each group it handles, and entries still unmarked after the
  // loop are dropped.
  for (ThrowerMemory& m : throwerMemory_) m.seen = false;
  for (ObstacleProperties* group : controller.spawnedObstacles) {
    if (!group || !group->gameObject().activeInHierarchy()) continue;
    // The first matching type wins. A group of any other type is left to Rest, which takes its
    // colliders from where they stand now.
    if (auto* logs = dynamic_cast<MultipleMovingLineObstacleProperties*>(group)) {
      b.Logs(*logs);
    } else if (auto* saws = dynamic_cast<MultipleMovingSawsProperties*>(group)) {
      b.Saws(*saws);
    } else if (auto* slides = dynamic_cast<MultipleSlideProperties*>(group)) {
      b.Slides(*slides);
    } else if (auto* swings = dynamic_cast<MultipleSwingProperties*>(group)) {
      b.Swings(*swings);
    } else if (auto* thrower = dynamic_cast<MultipleThroughingObstacleProperties*>(group)) {
      auto known = std::find_if(throwerMemory_.begin(), throwerMemory_.end(),
                                [&](const ThrowerMemory& m) { return m.group == thrower; });
      // Inserting can move the vector's storage, so the iterator is taken from insert's result.
      if (known == throwerMemory_.end()) known = throwerMemory_.insert(throwerMemory_.end(), ThrowerMemory{});
      b.Throwers(*thrower, *known, now);
    }
  }
  b.Rest();
  // A group that left the field starts afresh when its pool hands it out again.
  std::erase_if(throwerMemory_, [](const ThrowerMemory& m) { return !m.seen; });
}

}  // namespace glint
