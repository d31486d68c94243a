// The cost of one frame of a run in the real game scene (creature, controller, obstacles,
// background, hazard, stand-in screens), without drawing: the per-frame budget of play.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "BenchDataFolder.h"
#include "platform/colliders/TriggerSystem.h"
#include "platform/core/GameClock.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SettingsStore.h"
#include "platform/resources/Resources.h"
#include "scene/GameScene.h"
#include "session/GameController.h"

namespace glint {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr Vec2i kScreen{1080, 1920};
// A player that presses for 0.35 s out of every 0.9 s: climbs through groups at a steady pace.
constexpr double kPeriod = 0.9, kHold = 0.35;

void BM_SessionRunFrame(benchmark::State& state) {
  const bench::BenchDataFolder data("session");
  if (!data.made()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  SettingsStore::Instance().SetInt(GameController::kFirstRunTutorialKey, 1);
  Random::Seed(11);
  {
    Resources resources(GLINT_BENCH_ASSET_DIR, nullptr, nullptr);
    Resources::SetInstance(&resources);
    Scene scene;
    Scene::SetCurrent(&scene);
    TriggerSystem triggers(scene);
    std::string error;
    if (!BuildGameScene(scene, resources, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    scene.RunFrame(kFrame);
    auto* controller = scene.Find("GameController")->GetComponent<GameController>();
    double t = 0;
    for (auto _ : state) {
      // Restart lost runs at once so that every measured frame is a frame of play.
      if (controller->GameOver() && !controller->IsPaused()) controller->RestartGame();
      const bool held = std::fmod(t, kPeriod) < kHold;
      scene.input().BeginFrame(held, {540, 1800}, false, kScreen);
      scene.RunFrame(kFrame);
      t += kFrame;
    }
    state.counters["groups_spawned"] = controller->totalObstacles;
    Resources::SetInstance(nullptr);
  }
}
BENCHMARK(BM_SessionRunFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glint

// The game benchmarks share one executable; its entry point lives here.
BENCHMARK_MAIN();
