#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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

std::vector<ColliderProxy> RandomScene(std::mt19937& random, int count) {
  std::uniform_real_distribution<float> x(0.0f, 18.0f);
  std::uniform_real_distribution<float> y(0.0f, 32.0f);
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
