#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Placement.h"
#include "platform/physics/Overlap.h"

namespace glint::physics {
namespace {

using testing::HorizontalCapsule;
using testing::Place;
using testing::VerticalCapsule;

// Far enough above float rounding at these sizes, small enough to tell touching from a gap.
constexpr float kGap = 1e-3f;
const float kRoot2 = std::sqrt(2.0f);

struct OverlapCase {
  std::string name;
  WorldShape p;
  WorldShape q;
  bool overlaps;
};

void CheckCases(const std::vector<OverlapCase>& cases) {
  for (const OverlapCase& c : cases) {
    EXPECT_EQ(Overlap(c.p, c.q), c.overlaps) << c.name;
    EXPECT_EQ(Overlap(c.q, c.p), c.overlaps) << c.name << " (swapped)";
  }
}

// Point on the unit diagonal (1, 1) / sqrt(2) at distance d from the origin.
Vec2 Diagonal(float d) { return Vec2{1, 1} * (d / kRoot2); }

TEST(OverlapTest, CapsuleAgainstTurnedBox) {
  // A 2 x 2 box turned 45 degrees: corners at distance sqrt(2) on the axes, flat sides at
  // distance 1 along the diagonals.
  const WorldShape box = Place(BoxShape{{}, {2, 2}}, {0, 0}, 45.0f);
  const CapsuleShape upright = VerticalCapsule({1, 3});  // radius 0.5, spine half length 1
  const CapsuleShape lying = HorizontalCapsule({3, 1});
  CheckCases({
      {"side of capsule just reaches right corner", box, Place(upright, {kRoot2 + 0.5f - kGap, 0}),
       true},
      {"side of capsule just short of right corner", box, Place(upright, {kRoot2 + 0.5f + kGap, 0}),
       false},
      {"end cap just reaches right corner", box, Place(lying, {kRoot2 + 1.5f - kGap, 0}), true},
      {"end cap just short of right corner", box, Place(lying, {kRoot2 + 1.5f + kGap, 0}), false},
      {"end cap reaches top corner", box, Place(upright, {0, kRoot2 + 1.5f - kGap}), true},
      {"end cap beside top corner off axis", box, Place(upright, {0.5f, kRoot2 + 1.5f - kGap}),
       false},
      {"lying flat along a side, touching", box, Place(upright, Diagonal(1.5f - kGap), 45.0f),
       true},
      {"lying flat along a side, apart", box, Place(upright, Diagonal(1.5f + kGap), 45.0f), false},
      {"end cap pointing at a side, touching", box, Place(upright, Diagonal(2.5f - kGap), -45.0f),
       true},
      {"end cap pointing at a side, apart", box, Place(upright, Diagonal(2.5f + kGap), -45.0f),
       false},
      {"capsule wholly inside", box, Place(VerticalCapsule({0.2f, 0.6f}), {0.1f, 0}), true},
      {"box wholly inside a fat capsule", box, Place(VerticalCapsule({6, 10}), {0, 1}), true},
      {"thin capsule through the box, ends outside", box,
       Place(HorizontalCapsule({10, 0.01f}), {0, 0.2f}), true},
      {"thin capsule across a corner gap", box,
       Place(HorizontalCapsule({10, 0.01f}), {0, kRoot2 + 0.1f}), false},
  });
}

TEST(OverlapTest, CircleAgainstCapsule) {
  const WorldShape capsule = Place(VerticalCapsule({1, 3}), {0, 0});  // spine (0,-1)..(0,1), r 0.5
  const CircleShape circle{{}, 0.25f};
  CheckCases({
      {"beside the spine, touching", capsule, Place(circle, {0.75f, 0.3f}), true},
      {"beside the spine, apart", capsule, Place(circle, {0.75f + kGap, 0.3f}), false},
      {"above the cap, touching", capsule, Place(circle, {0, 1.75f - kGap}), true},
      {"above the cap, apart", capsule, Place(circle, {0, 1.75f + kGap}), false},
      {"diagonal off the cap, touching", capsule,
       Place(circle, Vec2{0, 1} + Diagonal(0.75f - kGap)), true},
      {"diagonal off the cap, apart", capsule, Place(circle, Vec2{0, 1} + Diagonal(0.75f + kGap)),
       false},
      {"circle swallowing the capsule", capsule, Place(CircleShape{{}, 5}, {0.5f, 0}), true},
  });
}

TEST(OverlapTest, CapsuleAgainstCapsule) {
  const CapsuleShape upright = VerticalCapsule({1, 3});
  const WorldShape base = Place(upright, {0, 0});
  CheckCases({
      {"parallel side by side, touching", base, Place(upright, {1 - kGap, 0.7f}), true},
      {"parallel side by side, apart", base, Place(upright, {1 + kGap, 0.7f}), false},
      {"in line, caps touching", base, Place(upright, {0, 3 - kGap}), true},
      {"in line, caps apart", base, Place(upright, {0, 3 + kGap}), false},
      {"parallel, staggered caps apart", base, Place(upright, {0.9f, 2.9f}), false},
      {"crossing in an X", base, Place(upright, {0, 0}, 90.0f), true},
      {"thin crossing through the middle", Place(VerticalCapsule({0, 4}), {0, 0}),
       Place(HorizontalCapsule({4, 0}), {0, 0}), true},
      {"T shape, touching", base, Place(HorizontalCapsule({3, 1}), {1.5f + 0.5f - kGap, 0}), true},
      {"T shape, apart", base, Place(HorizontalCapsule({3, 1}), {1.5f + 0.5f + kGap, 0}), false},
      // Turned so its lower end points at the upright spine and the rest leans away from it.
      {"skew, end touching", base, Place(upright, Vec2{1 - kGap, 0} + Diagonal(1), -45.0f), true},
      {"skew, end just apart", base, Place(upright, Vec2{1 + kGap, 0} + Diagonal(1), -45.0f),
       false},
  });
}

TEST(OverlapTest, TurnedBoxes) {
  const WorldShape diamond = Place(BoxShape{{}, {2, 2}}, {0, 0}, 45.0f);
  const BoxShape square{{}, {2, 2}};
  CheckCases({
      {"diamond corner into square side", diamond, Place(square, {kRoot2 + 1 - kGap, 0}), true},
      {"diamond corner short of square side", diamond, Place(square, {kRoot2 + 1 + kGap, 0}),
       false},
      // Only the diamond's edge normal separates these, not the axis-aligned ones.
      {"square corner near diamond side", diamond, Place(square, Diagonal(1 + kRoot2 + kGap)),
       false},
      {"square corner on diamond side", diamond, Place(square, Diagonal(1 + kRoot2 - kGap)), true},
      {"equal diamonds side to side", diamond,
       Place(BoxShape{{}, {2, 2}}, Diagonal(2 - kGap), 45.0f), true},
      {"equal diamonds apart", diamond, Place(BoxShape{{}, {2, 2}}, Diagonal(2 + kGap), 45.0f),
       false},
      {"one inside the other", diamond, Place(BoxShape{{}, {0.1f, 0.1f}}, {0.2f, 0.1f}, 10.0f),
       true},
  });
}

TEST(OverlapTest, BoundariesCount) {
  // Values chosen so every distance is exact in float: touching must be overlap.
  const BoxShape unit{{}, {2, 2}};
  const WorldShape box = Place(unit, {0, 0});
  CheckCases({
      {"boxes sharing an edge", box, Place(unit, {2, 0.5f}), true},
      {"boxes sharing a corner", box, Place(unit, {2, 2}), true},
      {"boxes a hair apart", box, Place(unit, {2.0001f, 0}), false},
      {"box and a quarter-turned box sharing an edge", box,
       Place(BoxShape{{}, {4, 2}}, {0, 3}, 90.0f), true},
      {"box and a quarter-turned box side by side", box, Place(BoxShape{{}, {4, 2}}, {2, 0}, 90.0f),
       true},
      {"circle on a box side", box, Place(CircleShape{{}, 1}, {2, 0}), true},
      {"circle on a box corner", box, Place(CircleShape{{}, 0.5f}, {1, 1.5f}), true},
      {"circles touching", Place(CircleShape{{}, 1}, {0, 0}), Place(CircleShape{{}, 1}, {2, 0}),
       true},
      {"capsule on a box side", box, Place(VerticalCapsule({1, 3}), {1.5f, 0}), true},
      {"capsule cap on a box side", box, Place(VerticalCapsule({1, 3}), {0, 2.5f}), true},
      {"capsules side to side", Place(VerticalCapsule({1, 3}), {0, 0}),
       Place(VerticalCapsule({1, 3}), {1, 0}), true},
      {"circle on a capsule side", Place(VerticalCapsule({1, 3}), {0, 0}),
       Place(CircleShape{{}, 0.5f}, {1, 0}), true},
      {"circle on a mirrored box", Place(BoxShape{{1, 0}, {2, 2}}, {0, 0}, 0, {-1, 1}),
       Place(CircleShape{{}, 1}, {-3, 0}), true},
  });
}

TEST(OverlapTest, ShearedBoxIsExact) {
  // A square turned 45 degrees under a parent stretched 2x along x: a rhombus with corners at
  // (+-2.83, 0) and (0, +-1.41). The first point lies outside a plain turned square but inside
  // the rhombus; the second lies inside a turned 4 x 2 rectangle (what scaling the size instead
  // of the corners would give) but outside the rhombus.
  const Affine world = Affine::Trs({0, 0}, 0.0f, {2, 1}) *
                        Affine::Trs({0, 0}, 45.0f, {1, 1});
  const WorldShape rhombus = ToWorld(BoxShape{{}, {2, 2}}, world);
  CheckCases({
      {"inside the stretched tip", rhombus, Place(CircleShape{{}, 0.01f}, {2.5f, 0}), true},
      {"outside the stretched side", rhombus, Place(CircleShape{{}, 0.01f}, {1.2f, 1.0f}), false},
  });
}

TEST(OverlapTest, FlattenedShapesActAsSegments) {
  const WorldShape line = Place(BoxShape{{}, {4, 2}}, {0, 0}, 0, {1, 0});  // (-2,0)..(2,0)
  const WorldShape dot = Place(BoxShape{{}, {4, 2}}, {3, 0}, 0, {0, 0});   // the point (3,0)
  CheckCases({
      {"segment crossing a box", line, Place(BoxShape{{}, {1, 1}}, {0, 0}), true},
      {"segment in line with a point beyond its end", line, dot, false},
      {"segment in line with a point on it", line, Place(BoxShape{{}, {4, 2}}, {1, 0}, 0, {0, 0}),
       true},
      {"segment and a circle beyond its end", line, Place(CircleShape{{}, 0.5f}, {2.6f, 0}), false},
      {"segment and a circle at its end", line, Place(CircleShape{{}, 0.5f}, {2.4f, 0}), true},
  });
}

}  // namespace
}  // namespace glint::physics
