/*
 * Checks the affine transform and the step that carries local collider shapes into world space
 * against values worked out by hand. Place builds a transform from position, degrees and scale,
 * ToWorld turns the shape into a world quad, circle or capsule, and BoundsOf reduces that to a
 * box. Results that go through rounding are compared within a tolerance, while quarter turns,
 * collapsed spines and flat scales are compared with ==.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Placement.h"
#include "platform/Affine.h"
#include "platform/physics/WorldShape.h"

namespace glint::physics {
namespace {

using testing::HorizontalCapsule;
using testing::Place;
using testing::VerticalCapsule;

// An absolute bound. The largest coordinates compared are about 10, where neighbouring floats lie
// about 1e-6 apart, so it leaves room for a few rounding steps and no more.
constexpr float kTolerance = 1e-5f;

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

// The capsule's spine in a fixed order, so tests need not care which end is a.
void ExpectSpine(const WorldCapsule& c, Vec2 low, Vec2 high, float radius) {
  // Picks as low whichever end lies nearer to it, by the sum of the x and y distances. On a tie,
  // as when both ends coincide, b counts as low, which changes nothing because the ends are equal.
  const bool aIsLow = std::fabs(c.a.x - low.x) + std::fabs(c.a.y - low.y) <
                      std::fabs(c.b.x - low.x) + std::fabs(c.b.y - low.y);
  ExpectNear(aIsLow ? c.a : c.b, low);
  ExpectNear(aIsLow ? c.b : c.a, high);
  EXPECT_NEAR(c.radius, radius, kTolerance);
}

TEST(AffineTest, QuarterTurnsAreExact) {
  // Compared with ==, since a cosine of 90 degrees taken in float radians is a tiny non-zero
  // number and would fail. -270 must land on the same turn as 90, and 540 on a half turn, so
  // angles outside one circle are covered too.
  const Affine m = Affine::Trs({0, 0}, 90.0f, {1, 1});
  EXPECT_EQ(m.Apply({1, 0}), (Vec2{0, 1}));
  EXPECT_EQ(Affine::Trs({0, 0}, -270.0f, {1, 1}).Apply({1, 0}),
            (Vec2{0, 1}));
  EXPECT_EQ(Affine::Trs({0, 0}, 540.0f, {1, 1}).Apply({1, 0}),
            (Vec2{-1, 0}));
}

TEST(AffineTest, ParentChainAppliesChildFirst) {
  // Parent at (10, 0) turned a quarter turn; child 2 units along the parent's x, scaled by 3.
  const Affine parent = Affine::Trs({10, 0}, 90.0f, {1, 1});
  const Affine child = Affine::Trs({2, 0}, 0.0f, {3, 3});
  // The right-hand factor acts first. Local (1, 0) is scaled to (3, 0), moved to (5, 0), turned to
  // (0, 5) and moved to (10, 5); the swapped product would give (32, 3).
  const Affine world = parent * child;
  ExpectNear(world.Apply({0, 0}), {10, 2});
  ExpectNear(world.Apply({1, 0}), {10, 5});
}

TEST(AffineTest, InverseUndoesMirrorsAndShearAndFlatGivesIdentity) {
  // Stretching unevenly after a 45 degree turn is what produces the shear. The determinant is the
  // product of the scales, (-2 * 1) * (1 * 3) = -6, hence the negative sign asserted next.
  const Affine sheared = Affine::Trs({1, 2}, 30.0f, {-2, 1}) * Affine::Trs({-3, 0.5f}, 45.0f, {1, 3});
  ASSERT_LT(sheared.Determinant(), 0.0f);  // mirrored
  for (const Vec2 p : {Vec2{0, 0}, Vec2{1, -2}, Vec2{-7.5f, 4}}) {
    ExpectNear(sheared.Inverse().Apply(sheared.Apply(p)), p);
  }
  // A zero x scale makes the determinant 0, so no inverse exists; the identity stands in and the
  // point comes back unchanged.
  const Affine flat = Affine::Trs({4, 5}, 10.0f, {0, 1});
  EXPECT_EQ(flat.Inverse().Apply({3, 2}), (Vec2{3, 2}));
}

TEST(ToWorldTest, BoxCornersFollowShear) {
  // A child turned 45 degrees under a parent stretched along x: the box becomes a rhombus-like
  // parallelogram, and its corners must be exactly the transformed local corners.
  const Affine world = Affine::Trs({1, 2}, 0.0f, {2, 1}) *
                        Affine::Trs({0, 0}, 45.0f, {1, 1});
  // Size is the full extent: centre 0.5 and width 2 span x from -0.5 to 1.5. The corner order is
  // checked as well, starting at the local minimum and going round the box.
  const WorldQuad quad = ToWorld(BoxShape{{0.5f, 0}, {2, 1}}, world);
  ExpectNear(quad.corners[0], world.Apply({-0.5f, -0.5f}));
  ExpectNear(quad.corners[1], world.Apply({1.5f, -0.5f}));
  ExpectNear(quad.corners[2], world.Apply({1.5f, 0.5f}));
  ExpectNear(quad.corners[3], world.Apply({-0.5f, 0.5f}));
}

TEST(ToWorldTest, MirroringMirrorsTheOffset) {
  const Vec2 position{3, 1};
  const Vec2 mirrored{-1, 1};
  // The offset 1 becomes -1, so the centre is at x = 3 - 1 = 2 and the box reaches half a unit to
  // each side.
  const Aabb box = BoundsOf(Place(BoxShape{{1, 0}, {1, 1}}, position, 0.0f, mirrored));
  ExpectNear(box.min, {1.5f, 0.5f});
  ExpectNear(box.max, {2.5f, 1.5f});

  const auto circle =
      std::get<WorldCircle>(Place(CircleShape{{1, 0.5f}, 0.5f}, position, 0.0f, mirrored));
  ExpectNear(circle.center, {2, 1.5f});
  EXPECT_NEAR(circle.radius, 0.5f, kTolerance);

  // The centre goes to (3 - 1, 1) = (2, 1), and the half spine is 1.5 - 0.5 = 1, giving y from 0
  // to 2. The negative y scale may swap the ends, which ExpectSpine allows for.
  const auto capsule = std::get<WorldCapsule>(
      Place(CapsuleShape{{1, 0}, {1, 3}, CapsuleDirection::Vertical}, position, 0.0f, {-1, -1}));
  ExpectSpine(capsule, {2, 0}, {2, 2}, 0.5f);
}

TEST(ToWorldTest, CircleRadiusTakesTheLongerAxis) {
  struct Case {
    Vec2 scale;
    float degrees;
    float radius;
  };
  // The local radius is 1, so the result is the larger absolute scale: -3 gives 3. The 30 degree
  // case shows that turning has no effect on it.
  const Case cases[] = {
      {{2, 0.5f}, 0, 2},
      {{0.5f, -3}, 0, 3},
      {{2, 0.5f}, 30, 2},
      {{-1, -1}, 0, 1},
  };
  for (const Case& c : cases) {
    const auto circle =
        std::get<WorldCircle>(Place(CircleShape{{1, 0}, 1}, {0, 0}, c.degrees, c.scale));
    EXPECT_NEAR(circle.radius, c.radius, kTolerance) << c.scale.x << "," << c.scale.y;
  }
}

TEST(ToWorldTest, CapsuleSizeScalesPerAxis) {
  struct Case {
    const char* name;
    CapsuleShape shape;
    Vec2 scale;
    float degrees;
    Vec2 low;
    Vec2 high;
    float radius;
  };
  // The radius is half the scaled width across the axis, and each end lies at half the scaled
  // length less that radius. For "taller" that is 0.5 * 1 / 2 = 0.25 and 4 * 2 / 2 - 0.25 = 3.75.
  // When the width wins, as in 3 against 2, the spine shrinks to a point instead of turning
  // negative.
  const Case cases[] = {
      {"plain vertical", VerticalCapsule({1, 3}), {1, 1}, 0, {0, -1}, {0, 1}, 0.5f},
      {"plain horizontal", HorizontalCapsule({3, 1}), {1, 1}, 0, {-1, 0}, {1, 0}, 0.5f},
      {"taller", VerticalCapsule({1, 2}), {0.5f, 4}, 0, {0, -3.75f}, {0, 3.75f}, 0.25f},
      {"wider than tall after scale", VerticalCapsule({1, 2}), {3, 1}, 0, {0, 0}, {0, 0}, 1.5f},
      {"horizontal squashed across",
       HorizontalCapsule({4, 2}),
       {1, 0.5f},
       0,
       {-1.5f, 0},
       {1.5f, 0},
       0.5f},
      {"vertical turned a quarter",
       VerticalCapsule({1, 3}),
       {1, 2},
       90,
       {-2.5f, 0},
       {2.5f, 0},
       0.5f},
      {"mirrored keeps size", VerticalCapsule({1, 3}), {-2, 1}, 0, {0, -0.5f}, {0, 0.5f}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSpine(std::get<WorldCapsule>(Place(c.shape, {0, 0}, c.degrees, c.scale)), c.low, c.high,
                c.radius);
  }
}

TEST(ToWorldTest, CapsuleNoTallerThanWideIsACircle) {
  struct Case {
    CapsuleShape shape;
    float radius;
  };
  const Case cases[] = {
      {VerticalCapsule({2, 1}), 1.0f},
      {VerticalCapsule({1, 1}), 0.5f},
      {HorizontalCapsule({1, 2}), 1.0f},
      {VerticalCapsule({2, 0}), 1.0f},
  };
  for (const Case& c : cases) {
    const auto capsule = std::get<WorldCapsule>(Place(c.shape, {4, 5}, 30.0f));
    // Exact equality: the spine length has to be clamped to zero, not merely come out small, or
    // the 30 degree turn would leave two different ends.
    EXPECT_EQ(capsule.a, capsule.b);
    ExpectNear(capsule.a, {4, 5});
    EXPECT_NEAR(capsule.radius, c.radius, kTolerance);
  }
}

TEST(ToWorldTest, CapsuleSpineFollowsTheTurnedAxis) {
  const auto capsule = std::get<WorldCapsule>(
      Place(CapsuleShape{{0, 1}, {1, 3}, CapsuleDirection::Vertical}, {0, 0}, 30.0f));
  const float s = std::sin(30.0f * kDegToRad);
  const float c = std::cos(30.0f * kDegToRad);
  // Local +y after the turn. The capsule's centre is 1 along it and its half spine is 1.5 - 0.5 =
  // 1, so the spine runs from 0 to 2 along this direction.
  const Vec2 up{-s, c};
  ExpectSpine(capsule, up * 0.0f, up * 2.0f, 0.5f);
}

TEST(ToWorldTest, ZeroScaleGivesFiniteShapes) {
  // The height collapses to 0 while the width still gives radius 0.5. A NaN from dividing by a
  // zero length would fail both checks, as NaN equals nothing.
  const auto capsule = std::get<WorldCapsule>(Place(VerticalCapsule({1, 3}), {1, 1}, 0, {1, 0}));
  EXPECT_EQ(capsule.a, capsule.b);
  EXPECT_FLOAT_EQ(capsule.radius, 0.5f);
  const Aabb box = BoundsOf(Place(BoxShape{{}, {2, 2}}, {1, 1}, 0, {0, 0}));
  EXPECT_EQ(box.min, (Vec2{1, 1}));
  EXPECT_EQ(box.max, (Vec2{1, 1}));
}

TEST(ToWorldTest, BoundsCoverEachShape) {
  // A square of side 2 has a half diagonal of sqrt(2), which points along the axes after 45
  // degrees.
  const Aabb quad = BoundsOf(Place(BoxShape{{}, {2, 2}}, {0, 0}, 45.0f));
  ExpectNear(quad.min, {-std::sqrt(2.0f), -std::sqrt(2.0f)});
  ExpectNear(quad.max, {std::sqrt(2.0f), std::sqrt(2.0f)});
  // Lying on its side, the capsule reaches its half spine plus its radius along x, 1 + 0.5 = 1.5,
  // and only the radius along y.
  const Aabb capsule = BoundsOf(Place(VerticalCapsule({1, 3}), {0, 0}, 90.0f));
  ExpectNear(capsule.min, {-1.5f, -0.5f});
  ExpectNear(capsule.max, {1.5f, 0.5f});
  const Aabb circle = BoundsOf(Place(CircleShape{{}, 0.5f}, {2, 3}));
  ExpectNear(circle.min, {1.5f, 2.5f});
  ExpectNear(circle.max, {2.5f, 3.5f});
}

}  // namespace
}  // namespace glint::physics
