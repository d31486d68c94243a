#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "GlintTriggerPass.h"
#include "MovingScene.h"
#include "SceneSizes.h"
#include "platform/physics/PairFinder.h"

namespace glint::physics::bench {
namespace {

void BM_GlintTriggerStep(benchmark::State& state) {
  MovingScene scene = MovingScene::Build(static_cast<int>(state.range(0)), kSceneSeed);
  GlintTriggerPass pass(scene);
  for (int i = 0; i < kWarmUpSteps; ++i) {
    scene.Advance();
    pass.Step(scene);
  }

  std::size_t began = 0;
  std::size_t pairs = 0;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    // Counted around our own work only: the benchmark loop may allocate for itself.
    const std::uint64_t before = glint::bench::HeapAllocations();
    scene.Advance();
    began += pass.Step(scene);
    allocations += glint::bench::HeapAllocations() - before;
    pairs += pass.LastPairCount();
  }

  using benchmark::Counter;
  state.counters["pairs"] = Counter(static_cast<double>(pairs), Counter::kAvgIterations);
  state.counters["began"] = Counter(static_cast<double>(began), Counter::kAvgIterations);
  state.counters["heap_allocs"] = static_cast<double>(allocations);
  if (allocations != 0) state.SkipWithError("a steady-state trigger pass allocated");
}
BENCHMARK(BM_GlintTriggerStep)->Apply(SceneSizes);

// The parts of one step on their own, to show where the time goes.

void BM_GlintWorldShapes(benchmark::State& state) {
  MovingScene scene = MovingScene::Build(static_cast<int>(state.range(0)), kSceneSeed);
  std::vector<ColliderProxy> proxies(scene.bodies.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
      const MovingBody& body = scene.bodies[i];
      proxies[i].shape = ToWorld(body.shape, body.Transform());
      proxies[i].bounds = BoundsOf(proxies[i].shape);
    }
    benchmark::DoNotOptimize(proxies.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GlintWorldShapes)->Apply(SceneSizes);

void BM_GlintFindPairs(benchmark::State& state) {
  // Shapes of consecutive steps made beforehand, so that only the pair finding is timed but
  // it still sees a scene that moves (a fixed scene would let the branch predictor learn it).
  constexpr int kSteps = 16;
  MovingScene scene = MovingScene::Build(static_cast<int>(state.range(0)), kSceneSeed);
  std::vector<std::vector<ColliderProxy>> steps(kSteps);
  for (std::vector<ColliderProxy>& proxies : steps) {
    scene.Advance();
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
      const MovingBody& body = scene.bodies[i];
      const WorldShape shape = ToWorld(body.shape, body.Transform());
      proxies.push_back({static_cast<ColliderId>(i), body.layer, shape, BoundsOf(shape)});
    }
  }
  PairFinder finder;
  std::size_t step = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(finder.FindPairs(steps[step], scene.layers).data());
    step = (step + 1) % kSteps;
  }
}
BENCHMARK(BM_GlintFindPairs)->Apply(SceneSizes);

}  // namespace
}  // namespace glint::physics::bench

BENCHMARK_MAIN();
