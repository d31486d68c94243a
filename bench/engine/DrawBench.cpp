// Drawing the real game scene during a climb, rasterised every frame by the software renderer
// at a phone's full size (1080x1920): the cost of a frame's draw pass and of putting its pixels
// on the surface, as p50 and p99 over the frames of the climb. The creature climbs in bursts;
// obstacles cannot end the run (their layer does not touch the creature's).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "persistence/DataManager.h"
#include "platform/backend/Backend.h"
#include "platform/colliders/TriggerSystem.h"
#include "platform/core/GameClock.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SettingsStore.h"
#include "platform/render/RenderSystem.h"
#include "platform/resources/Resources.h"
#include "player/PlayerController2D.h"
#include "scene/GameScene.h"
#include "session/GameController.h"

namespace glint {
namespace {

constexpr double kPeriod = 0.9, kHold = 0.5;  // seconds: hold, then let the tail catch up
constexpr int kWarmFrames = 120;              // the first groups are stacked, pools filled
constexpr int kMeasuredFrames = 1500;         // 25 s of climbing at one step per frame

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

void BM_DrawClimb(benchmark::State& state) {
  const Vec2i screen{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  char pattern[] = "/tmp/glint-bench-draw-XXXXXX";
  if (!mkdtemp(pattern)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string folder = pattern;
  for (auto _ : state) {
    std::string error;
    BackendOptions options;
    options.size = screen;
    options.offscreenDrawsEveryFrame = true;
    Backend backend = CreateHeadlessBackend(options, error);
    if (!backend.render) {
      state.SkipWithError(error.c_str());
      break;
    }
    DataManager::ResetInstance();
    DataManager::SetDataFolder(folder);
    SettingsStore::Instance().Open(folder);
    SettingsStore::Instance().SetInt(GameController::kFirstRunTutorialKey, 1);
    Random::Seed(5);
    Resources resources(GLINT_BENCH_ASSET_DIR, backend.render.get(), nullptr);
    Resources::SetInstance(&resources);
    Scene scene;
    Scene::SetCurrent(&scene);
    TriggerSystem triggers(scene);
    triggers.layers().SetCollides(PlayerController2D::LAYER_PLAYER, PlayerController2D::LAYER_OBSTACLE, false);
    // The draw pass runs outside RunFrame, so that only drawing is timed.
    RenderSystem renderer(scene, backend.render.get());
    if (!BuildGameScene(scene, resources, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    scene.input().BeginFrame(false, {}, false, screen);
    scene.RunFrame(GameClock::kFixedStep);
    auto* controller = scene.Find("GameController")->GetComponent<GameController>();
    controller->RestartGame();

    std::vector<double> millis;
    millis.reserve(kMeasuredFrames);
    std::uint64_t allocations = 0;
    long long quads = 0;
    double t = 0;
    for (int frame = 0; frame < kWarmFrames + kMeasuredFrames; ++frame) {
      const bool held = std::fmod(t, kPeriod) < kHold;
      scene.input().BeginFrame(held, {screen.x / 2.0f, screen.y * 0.9f}, false, screen);
      scene.RunFrame(GameClock::kFixedStep);  // one physics step per frame
      t += GameClock::kFixedStep;
      const std::uint64_t before = bench::HeapAllocations();
      const auto start = std::chrono::steady_clock::now();
      renderer.Run();
      backend.render->Present();  // the software renderer finishes the frame's pixels here
      const auto end = std::chrono::steady_clock::now();
      if (frame < kWarmFrames) continue;
      allocations += bench::HeapAllocations() - before;
      quads += renderer.lastQuads();
      millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    state.counters["p50_ms"] = Percentile(millis, 0.5);
    state.counters["p99_ms"] = Percentile(millis, 0.99);
    state.counters["max_ms"] = *std::max_element(millis.begin(), millis.end());
    state.counters["quads_per_frame"] = static_cast<double>(quads) / kMeasuredFrames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / kMeasuredFrames;
    state.counters["groups"] = controller->totalObstacles;
    Resources::SetInstance(nullptr);
    Scene::SetCurrent(nullptr);
  }
  DataManager::ResetInstance();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DrawClimb)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace glint

BENCHMARK_MAIN();
