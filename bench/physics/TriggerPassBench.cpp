#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "MovingScene.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PairFinder.h"

namespace glint::physics::bench {
namespace {

constexpr std::uint32_t kSeed = 1234;
// One whole period of the scene before measuring, so every kept buffer has reached its peak.
constexpr int kWarmUpSteps = MovingScene::kPeriodSteps;

// Our trigger pass as the engine runs it each physics step: world shapes from the transforms,
// pairs, then the contacts that began.
class GlintTriggerPass {
 public:
  explicit GlintTriggerPass(const MovingScene& scene) : proxies_(scene.bodies.size()) {}

  std::size_t Step(const MovingScene& scene) {
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
      const MovingBody& body = scene.bodies[i];
      ColliderProxy& proxy = proxies_[i];
      proxy.id = static_cast<ColliderId>(i);
      proxy.layer = body.layer;
      proxy.shape = ToWorld(body.shape, body.Transform());
      proxy.bounds = BoundsOf(proxy.shape);
    }
    const std::span<const ContactPair> pairs = finder_.FindPairs(proxies_, scene.layers);
    lastPairCount_ = pairs.size();
    return tracker_.Update(pairs).size();
  }

  std::size_t LastPairCount() const { return lastPairCount_; }

 private:
  std::vector<ColliderProxy> proxies_;
  PairFinder finder_;
  ContactTracker tracker_;
  std::size_t lastPairCount_ = 0;
};

void BM_GlintTriggerStep(benchmark::State& state) {
  MovingScene scene = MovingScene::Build(static_cast<int>(state.range(0)), kSeed);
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
}
BENCHMARK(BM_GlintTriggerStep)->Arg(300)->Arg(1000);

// The parts of one step on their own, to show where the time goes.

void BM_GlintWorldShapes(benchmark::State& state) {
  MovingScene scene = MovingScene::Build(static_cast<int>(state.range(0)), kSeed);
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
BENCHMARK(BM_GlintWorldShapes)->Arg(300);

void BM_GlintFindPairs(benchmark::State& state) {
  // Shapes of consecutive steps made beforehand, so that only the pair finding is timed but
  // it still sees a scene that moves (a fixed scene would let the branch predictor learn it).
  constexpr int kSteps = 16;
  MovingScene scene = MovingScene::Build(static_cast<int>(state.range(0)), kSeed);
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
BENCHMARK(BM_GlintFindPairs)->Arg(300);

}  // namespace
}  // namespace glint::physics::bench

BENCHMARK_MAIN();
