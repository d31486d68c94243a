#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "Placement.h"
#include "platform/physics/Overlap.h"
#include "platform/physics/PairFinder.h"

namespace glint::physics {
namespace {

using testing::Place;
using testing::VerticalCapsule;

ColliderProxy Proxy(ColliderId id, int layer, const WorldShape& shape) {
  return {id, layer, shape, BoundsOf(shape)};
}

std::vector<ContactPair> Copy(std::span<const ContactPair> pairs) {
  return {pairs.begin(), pairs.end()};
}

// Every pair tested against every other: what the sweep must reproduce.
std::vector<ContactPair> AllPairs(const std::vector<ColliderProxy>& proxies,
                                  const LayerMatrix& layers) {
  std::vector<ContactPair> pairs;
  for (std::size_t i = 0; i < proxies.size(); ++i) {
    for (std::size_t j = i + 1; j < proxies.size(); ++j) {
      const ColliderProxy& p = proxies[i];
      const ColliderProxy& q = proxies[j];
      if (layers.Collides(p.layer, q.layer) && Overlap(p.shape, q.shape)) {
        pairs.push_back(ContactPair::Of(p.id, q.id));
      }
    }
  }
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

// The game's view column: 18 units wide, 32 tall.
constexpr Vec2 kView{18.0f, 32.0f};

std::vector<ColliderProxy> RandomScene(std::mt19937& random, int count, Vec2 area = kView) {
  std::uniform_real_distribution<float> x(0.0f, area.x);
  std::uniform_real_distribution<float> y(0.0f, area.y);
  std::uniform_real_distribution<float> size(0.2f, 2.5f);
  std::uniform_real_distribution<float> angle(0.0f, 360.0f);
  std::uniform_int_distribution<int> kind(0, 2);
  std::uniform_int_distribution<int> layer(8, 12);
  std::vector<ColliderProxy> proxies;
  for (int i = 0; i < count; ++i) {
    ColliderShape shape;
    switch (kind(random)) {
      case 0: shape = BoxShape{{}, {size(random), size(random)}}; break;
      case 1: shape = CircleShape{{}, size(random) * 0.5f}; break;
      default: shape = VerticalCapsule({size(random), size(random) * 2}); break;
    }
    // Ids out of step with the array order, so sorting by id is really tested.
    const ColliderId id = static_cast<ColliderId>(1000 - 7 * i);
    proxies.push_back(
        Proxy(id, layer(random),
              Place(shape, {x(random), y(random)}, angle(random), {size(random), size(random)})));
  }
  return proxies;
}

TEST(PairFinderTest, FindsExactlyThePairsOfAnAllPairsCheck) {
  std::mt19937 random(20261223);
  LayerMatrix layers;
  layers.SetCollides(9, 10, false);
  layers.SetCollides(12, 12, false);
  PairFinder finder;
  // Several scenes through one finder: its kept buffers must not leak one call into the next.
  for (int scene = 0; scene < 5; ++scene) {
    const std::vector<ColliderProxy> proxies = RandomScene(random, 60 + 40 * scene);
    const std::vector<ContactPair> expected = AllPairs(proxies, layers);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Copy(finder.FindPairs(proxies, layers)), expected) << "scene " << scene;
  }
}

TEST(PairFinderTest, MatchesAllPairsOnScenesOfEveryShape) {
  // Tall like a climb, wide, square and thin: whichever axis the finder sweeps along, it
  // must find exactly what the all-pairs check finds.
  struct Case {
    const char* name;
    Vec2 area;
    int count;
    SweepAxis axis;  // the one that keeps the candidates few
  };
  const Case cases[] = {
      {"tall column", {18, 400}, 800, SweepAxis::Y},
      {"wide row", {400, 18}, 800, SweepAxis::X},
      {"thin vertical line", {0, 200}, 300, SweepAxis::Y},
      {"thin horizontal line", {200, 0}, 300, SweepAxis::X},
  };
  LayerMatrix layers;
  layers.SetCollides(10, 10, false);
  for (const Case& c : cases) {
    std::mt19937 random(4242);
    const std::vector<ColliderProxy> proxies = RandomScene(random, c.count, c.area);
    const std::vector<ContactPair> expected = AllPairs(proxies, layers);
    ASSERT_FALSE(expected.empty()) << c.name;
    PairFinder finder;
    EXPECT_EQ(Copy(finder.FindPairs(proxies, layers)), expected) << c.name;
    EXPECT_EQ(finder.Axis(), c.axis) << c.name;
    // The next step starts from the order kept along that axis.
    EXPECT_EQ(Copy(finder.FindPairs(proxies, layers)), expected) << c.name;
  }
}

TEST(PairFinderTest, OneFinderFollowsASceneThatTurnsFromTallToWide) {
  // The kept order is along the old axis when the finder switches: it must not be trusted.
  std::mt19937 random(5);
  const LayerMatrix layers;
  PairFinder finder;
  const Vec2 areas[] = {{18, 300}, {300, 18}, {18, 300}, {60, 60}, {300, 18}};
  for (const Vec2 area : areas) {
    const std::vector<ColliderProxy> proxies = RandomScene(random, 400, area);
    EXPECT_EQ(Copy(finder.FindPairs(proxies, layers)), AllPairs(proxies, layers))
        << area.x << " x " << area.y;
  }
  EXPECT_EQ(finder.Axis(), SweepAxis::X);
}

// Shapes placed by hand where bounds meet exactly, have no size or repeat one another: the
// ties a sort and sweep can get wrong.
std::vector<ColliderProxy> DegenerateScene(const char* kind) {
  std::vector<ColliderProxy> proxies;
  ColliderId id = 1;
  const std::string name = kind;
  if (name == "grid of unit boxes sharing edges") {
    // A tall grid: every box shares its edges with four others and corners with four more.
    for (int row = 0; row < 40; ++row)
      for (int col = 0; col < 6; ++col)
        proxies.push_back(Proxy(id++, 0, Place(BoxShape{{}, {1, 1}}, {col + 0.5f, row + 0.5f})));
  } else if (name == "points") {
    // Zero-size boxes and circles, some on the same spot, some on each other's lines.
    for (int i = 0; i < 120; ++i) {
      const Vec2 at{static_cast<float>(i % 3), static_cast<float>(i % 17)};
      const ColliderShape shape =
          i % 2 == 0 ? ColliderShape{BoxShape{{}, {0, 0}}} : ColliderShape{CircleShape{{}, 0}};
      proxies.push_back(Proxy(id++, 0, Place(shape, at)));
    }
  } else if (name == "many identical") {
    for (int i = 0; i < 150; ++i)
      proxies.push_back(Proxy(id++, i % 3, Place(CircleShape{{}, 0.5f}, {4, 7})));
  } else if (name == "identical rows touching end to end") {
    // Capsules stacked so each one's end meets the next one's: equal bounds along x, shared
    // bounds along y.
    for (int i = 0; i < 100; ++i)
      proxies.push_back(Proxy(id++, 0, Place(VerticalCapsule({1, 2}), {0, 2.0f * (i / 2)})));
  }
  return proxies;
}

TEST(PairFinderTest, MatchesAllPairsOnDegenerateScenes) {
  const char* kinds[] = {"grid of unit boxes sharing edges", "points", "many identical",
                         "identical rows touching end to end"};
  LayerMatrix layers;
  layers.SetCollides(1, 2, false);
  for (const char* kind : kinds) {
    const std::vector<ColliderProxy> proxies = DegenerateScene(kind);
    ASSERT_FALSE(proxies.empty()) << kind;
    const std::vector<ContactPair> expected = AllPairs(proxies, layers);
    ASSERT_FALSE(expected.empty()) << kind;
    PairFinder finder;
    EXPECT_EQ(Copy(finder.FindPairs(proxies, layers)), expected) << kind;
    EXPECT_EQ(Copy(finder.FindPairs(proxies, layers)), expected) << kind << ", kept order";
  }
}

TEST(PairFinderTest, BoundsThatAreNotNumbersPairWithNothing) {
  // A shape whose transform went bad must neither pair nor throw off the others or the axis.
  std::mt19937 random(17);
  std::vector<ColliderProxy> proxies = RandomScene(random, 200, {18, 200});
  const LayerMatrix layers;
  const std::vector<ContactPair> expected = AllPairs(proxies, layers);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  ColliderProxy bad = Proxy(5000, 0, Place(CircleShape{{}, 1}, {9, 9}));
  bad.bounds = {{nan, nan}, {nan, nan}};
  proxies.push_back(bad);
  bad.id = 5001;
  bad.bounds = {{-inf, -inf}, {inf, inf}};
  bad.shape = WorldCircle{{nan, nan}, 1};
  proxies.push_back(bad);
  PairFinder finder;
  std::vector<ContactPair> found = Copy(finder.FindPairs(proxies, layers));
  std::erase_if(found, [](const ContactPair& p) { return p.Involves(5001); });
  EXPECT_EQ(found, expected);
  EXPECT_EQ(finder.Axis(), SweepAxis::Y);
}

// The proxy shifted by delta, as if its object had moved for one step.
ColliderProxy Moved(ColliderProxy proxy, Vec2 delta) {
  std::visit(
      [delta](auto& shape) {
        using Shape = std::decay_t<decltype(shape)>;
        if constexpr (std::is_same_v<Shape, WorldQuad>) {
          for (Vec2& corner : shape.corners) corner += delta;
        } else if constexpr (std::is_same_v<Shape, WorldCircle>) {
          shape.center += delta;
        } else {
          shape.a += delta;
          shape.b += delta;
        }
      },
      proxy.shape);
  proxy.bounds = BoundsOf(proxy.shape);
  return proxy;
}

TEST(PairFinderTest, StaysExactWhileTheSceneMoves) {
  // Step after step the finder starts from the order it kept; objects overtake each other.
  std::mt19937 random(99);
  std::uniform_real_distribution<float> step(-0.4f, 0.4f);
  std::vector<ColliderProxy> proxies = RandomScene(random, 120);
  const LayerMatrix layers;
  PairFinder finder;
  for (int frame = 0; frame < 20; ++frame) {
    for (ColliderProxy& proxy : proxies) proxy = Moved(proxy, {step(random), step(random)});
    EXPECT_EQ(Copy(finder.FindPairs(proxies, layers)), AllPairs(proxies, layers))
        << "step " << frame;
  }
}

TEST(PairFinderTest, OrderDoesNotDependOnTheInputOrder) {
  std::mt19937 random(7);
  std::vector<ColliderProxy> proxies = RandomScene(random, 120);
  PairFinder finder;
  const LayerMatrix layers;
  const std::vector<ContactPair> first = Copy(finder.FindPairs(proxies, layers));
  std::shuffle(proxies.begin(), proxies.end(), random);
  EXPECT_EQ(Copy(finder.FindPairs(proxies, layers)), first);
  EXPECT_TRUE(std::is_sorted(first.begin(), first.end()));
}

TEST(PairFinderTest, ShapesThatOnlyTouchArePaired) {
  // Bounds that meet at one x value: the sweep must not drop them.
  const BoxShape box{{}, {1, 1}};
  const std::vector<ColliderProxy> proxies = {
      Proxy(3, 0, Place(box, {2, 0})),
      Proxy(1, 0, Place(box, {0, 0})),
      Proxy(2, 0, Place(box, {1, 0})),
      Proxy(4, 0, Place(box, {3.5f, 0})),
  };
  PairFinder finder;
  EXPECT_EQ(Copy(finder.FindPairs(proxies, LayerMatrix{})),
            (std::vector<ContactPair>{{1, 2}, {2, 3}}));
}

TEST(PairFinderTest, LayerMatrixDecides) {
  struct Case {
    const char* name;
    int playerLayer;
    int otherLayer;
    bool disable;  // turn off (disableA, disableB) first
    int disableA;
    int disableB;
    bool paired;
  };
  const Case cases[] = {
      {"default collides", 11, 10, false, 0, 0, true},
      {"same layer by default", 11, 11, false, 0, 0, true},
      {"pair turned off", 11, 10, true, 11, 10, false},
      {"turned off the other way round", 11, 10, true, 10, 11, false},
      {"other pairs unaffected", 11, 12, true, 11, 10, true},
      {"layer turned off with itself", 11, 11, true, 11, 11, false},
      {"highest layer", 31, 0, false, 0, 0, true},
      {"layer out of range", 32, 0, false, 0, 0, false},
      {"negative layer", -1, 0, false, 0, 0, false},
      {"setting a bad layer changes nothing", 0, 0, true, 0, 32, true},
  };
  const WorldShape capsule = Place(VerticalCapsule({1, 3}), {0, 0});
  const WorldShape circle = Place(CircleShape{{}, 1}, {1, 0});
  for (const Case& c : cases) {
    LayerMatrix layers;
    if (c.disable) layers.SetCollides(c.disableA, c.disableB, false);
    const std::vector<ColliderProxy> proxies = {Proxy(1, c.playerLayer, capsule),
                                                Proxy(2, c.otherLayer, circle)};
    PairFinder finder;
    EXPECT_EQ(finder.FindPairs(proxies, layers).size(), c.paired ? 1u : 0u) << c.name;
  }
}

TEST(PairFinderTest, TurningAPairBackOnRestoresIt) {
  LayerMatrix layers;
  layers.SetCollides(3, 4, false);
  layers.SetCollides(4, 3, true);
  EXPECT_TRUE(layers.Collides(3, 4));
  EXPECT_TRUE(layers.Collides(4, 3));
}

TEST(PairFinderTest, RepeatedIdPairsOnceAndNeverWithItself) {
  const WorldShape circle = Place(CircleShape{{}, 1}, {0, 0});
  const std::vector<ColliderProxy> proxies = {Proxy(5, 0, circle), Proxy(7, 0, circle),
                                              Proxy(5, 0, circle)};
  PairFinder finder;
  EXPECT_EQ(Copy(finder.FindPairs(proxies, LayerMatrix{})), (std::vector<ContactPair>{{5, 7}}));
}

}  // namespace
}  // namespace glint::physics
