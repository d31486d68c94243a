// A long headless climb in the real game scene: the creature climbs in bursts through 600
// obstacle groups, which are spawned ahead and recycled behind. Obstacles cannot end the run
// here (their layer is set not to touch the creature's), so the climb goes on.
// Reports how many scene objects exist every 100 groups (a pooled game stops creating them
// once its pools are warm) and the heap allocations (of every kind) per physics step after the
// first 300 groups, by when every pool and list has grown to the size play needs. Fails when
// a warm step allocates: a plain step, or one where a credit is picked up (reported apart,
// and tagged "[saving]", since a pickup saves the player's record).
// GLINT_BENCH_SMOKE (the short run the test suite makes) climbs 330 groups, warm after the same 300.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "persistence/DataManager.h"
#include "platform/colliders/TriggerSystem.h"
#include "platform/core/GameClock.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SettingsStore.h"
#include "platform/resources/Resources.h"
#include "player/PlayerController2D.h"
#include "scene/GameScene.h"
#include "session/GameController.h"

namespace glint {
namespace {

constexpr Vec2i kScreen{1080, 1920};
constexpr double kPeriod = 0.9, kHold = 0.5;  // seconds: hold, then let the tail catch up
constexpr int kReportEvery = 100;  // groups between object counts
constexpr int kWarmGroups = 300;   // lists and pools have reached their sizes by then
constexpr int kGroups = 600;
constexpr int kSmokeWarmGroups = 300;
constexpr int kSmokeGroups = 330;

void BM_LongClimb(benchmark::State& state) {
  char pattern[] = "/tmp/glint-bench-climb-XXXXXX";
  if (!mkdtemp(pattern)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string folder = pattern;
  const bool hunting = std::getenv("GLINT_BENCH_TRAP") != nullptr;
  const bool smoke = std::getenv("GLINT_BENCH_SMOKE") != nullptr;
  const int groupsToClimb = smoke ? kSmokeGroups : kGroups;
  const int warmGroups = smoke ? kSmokeWarmGroups : kWarmGroups;
  for (auto _ : state) {
    DataManager::ResetInstance();
    DataManager::SetDataFolder(folder);
    SettingsStore::Instance().Open(folder);
    SettingsStore::Instance().SetInt(GameController::kFirstRunTutorialKey, 1);
    Random::Seed(5);
    Resources resources(GLINT_BENCH_ASSET_DIR, nullptr, nullptr);
    Resources::SetInstance(&resources);
    Scene scene;
    Scene::SetCurrent(&scene);
    TriggerSystem triggers(scene);
    triggers.layers().SetCollides(PlayerController2D::LAYER_PLAYER, PlayerController2D::LAYER_OBSTACLE, false);
    // Hunting an allocation (GLINT_BENCH_TRAP): leave credits alone, since every credit
    // collected saves the file and building the file's bytes allocates by nature.
    if (hunting)
      triggers.layers().SetCollides(PlayerController2D::LAYER_PLAYER, PlayerController2D::LAYER_CREDIT, false);
    std::string error;
    if (!BuildGameScene(scene, resources, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    scene.RunFrame(GameClock::kFixedStep);
    auto* controller = scene.Find("GameController")->GetComponent<GameController>();
    controller->RestartGame();

    double t = 0;
    std::size_t objectsAt[kGroups / kReportEvery] = {};
    std::uint64_t warmAllocations = 0, warmSteps = 0, warmStepsWithNewObjects = 0;
    std::uint64_t pickupAllocations = 0, pickups = 0;
    while (controller->totalObstacles < groupsToClimb && t < 7200) {
      const bool held = std::fmod(t, kPeriod) < kHold;
      scene.input().BeginFrame(held, {540, 1800}, false, kScreen);
      const std::size_t objectsBefore = scene.ObjectCount();
      const int creditsBefore = DataManager::Instance().CreditScore();
      const std::uint64_t before = bench::HeapAllocations();
      const bool trap = hunting && controller->totalObstacles > warmGroups;
      bench::RecordNextAllocation(trap);
      scene.RunFrame(GameClock::kFixedStep);  // one physics step per frame
      bench::RecordNextAllocation(false);
      const std::uint64_t allocated = bench::HeapAllocations() - before;
      if (controller->totalObstacles > warmGroups) {
        // A step that had to make a new clone (a pool ran dry) allocates by nature and is
        // counted apart; every other step of warm play is held to 0.
        if (scene.ObjectCount() != objectsBefore) {
          ++warmStepsWithNewObjects;
        } else if (DataManager::Instance().CreditScore() != creditsBefore) {
          pickupAllocations += allocated;
          ++pickups;
        } else {
          warmAllocations += allocated;
          ++warmSteps;
          if (allocated != 0 && trap) bench::PrintRecordedAllocation();
        }
      }
      const int groups = controller->totalObstacles;
      for (int i = 0; i < kGroups / kReportEvery; ++i) {
        if (objectsAt[i] == 0 && groups >= kReportEvery * (i + 1)) objectsAt[i] = scene.ObjectCount();
      }
      t += GameClock::kFixedStep;
    }
    state.counters["groups"] = controller->totalObstacles;
    state.counters["game_seconds"] = t;
    for (int i = 0; i < kGroups / kReportEvery; ++i) {
      state.counters["objects_at_" + std::to_string(kReportEvery * (i + 1))] =
          static_cast<double>(objectsAt[i]);
    }
    state.counters["warm_steps_making_clones"] = static_cast<double>(warmStepsWithNewObjects);
    state.counters["warm_pickups"] = static_cast<double>(pickups);
    state.counters["allocs_per_pickup"] =
        static_cast<double>(pickupAllocations) / static_cast<double>(std::max<std::uint64_t>(1, pickups));
    state.counters["allocs_per_warm_step"] =
        static_cast<double>(warmAllocations) / static_cast<double>(std::max<std::uint64_t>(1, warmSteps));
    Resources::SetInstance(nullptr);
    state.counters["warm_steps"] = static_cast<double>(warmSteps);
    // One message: the first that applies. A pickup's allocations carry their cause's tag,
    // which the test suite can hold as pending while the save leaves the frame.
    // GLINT_BENCH_REPORT_ONLY shows the counts without failing, for a hunt by hand.
    const bool reportOnly = std::getenv("GLINT_BENCH_REPORT_ONLY") != nullptr;
    if (controller->totalObstacles < groupsToClimb) {
      state.SkipWithError("the climb stalled");
    } else if (!reportOnly && warmAllocations != 0) {
      state.SkipWithError("a warm physics step allocated");
    } else if (!reportOnly && pickupAllocations != 0) {
      state.SkipWithError("[saving] a warm step picking up a credit allocated");
    }
  }
  DataManager::ResetInstance();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LongClimb)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace glint
