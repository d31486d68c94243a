// Box2D 2.4 on the same moving scene as our trigger pass, for comparison only.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Box2dScene.h"
#include "MovingScene.h"
#include "SceneSizes.h"
#include "platform/physics/PairFinder.h"
#include "platform/physics/WorldShape.h"

namespace glint::physics::bench {
namespace {

std::size_t GlintPairCount(const MovingScene& scene) {
  std::vector<ColliderProxy> proxies;
  for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
    const MovingBody& body = scene.bodies[i];
    const WorldShape shape = ToWorld(body.shape, body.Transform());
    proxies.push_back({static_cast<ColliderId>(i), body.layer, shape, BoundsOf(shape)});
  }
  PairFinder finder;
  return finder.FindPairs(proxies, scene.layers).size();
}

template <std::size_t (Box2dScene::*kStep)(const MovingScene&)>
void RunBox2d(benchmark::State& state) {
  MovingScene scene = MovingScene::Build(static_cast<int>(state.range(0)), kSceneSeed);
  auto box2d = std::make_unique<Box2dScene>(scene);
  for (int i = 0; i < kWarmUpSteps; ++i) {
    scene.Advance();
    ((*box2d).*kStep)(scene);
  }
  std::size_t began = 0;
  for (auto _ : state) {
    scene.Advance();
    began += ((*box2d).*kStep)(scene);
  }
  using benchmark::Counter;
  state.counters["began"] = Counter(static_cast<double>(began), Counter::kAvgIterations);
  // Agreement check on the scene as it stands now: Box2D's polygons carry a thin skin
  // (b2_polygonRadius), so its count may run a little higher than our exact one.
  state.counters["pairs_last_step"] = static_cast<double>(box2d->TouchingBodyPairs());
  state.counters["glint_pairs_last_step"] = static_cast<double>(GlintPairCount(scene));
}

void BM_Box2dSensorStep(benchmark::State& state) { RunBox2d<&Box2dScene::Step>(state); }
BENCHMARK(BM_Box2dSensorStep)->Apply(SceneSizes);

void BM_Box2dContactUpdate(benchmark::State& state) {
  RunBox2d<&Box2dScene::UpdateContacts>(state);
}
BENCHMARK(BM_Box2dContactUpdate)->Apply(SceneSizes);

}  // namespace
}  // namespace glint::physics::bench
