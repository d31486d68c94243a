// The densest obstacle groups in play at once (23 rows of saws, 23 rows of star cannons and
// 7 rows of logs) with a creature's trigger among them: the cost of one physics step with its
// trigger pass, and the heap allocations a steady-state step makes (there should be none:
// every element comes from and goes back to a warm pool; the benchmark fails if one does).
// Contacts follow the game's own rules, so obstacles are tested against the creature only, not
// against each other. Allocations of every kind are counted by the shared counting allocator.
// GLINT_BENCH_SMOKE (the short run the test suite makes) warms up for less play.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "AllocationCounter.h"
#include "obstacles/MultipleMovingLineObstacleProperties.h"
#include "obstacles/MultipleMovingSawsProperties.h"
#include "obstacles/MultipleThroughingObstacleProperties.h"
#include "platform/colliders/Collider2D.h"
#include "platform/colliders/TriggerSystem.h"
#include "platform/core/GameClock.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"
#include "player/PlayerController2D.h"
#include "scene/GameScene.h"
#include "scene/ObstacleTemplates.h"
#include "session/ObjectPooler.h"

namespace glint {
namespace {

constexpr Vec2 kBottomLeft{-9, -16};
constexpr Vec2 kTopRight{9, 16};
constexpr int kGroupStep = 40;       // full speed-up
// 8 minutes of play: every pool has met its peak and every reused log body has once carried
// the most spikes a log can have, so nothing grows any more.
constexpr int kWarmUpSteps = 24000;
// The short run: 40 s of play, by when every pool has met this field's peak.
constexpr int kSmokeWarmUpSteps = 2000;
constexpr int kLogsKind = 1, kSawsKind = 2, kStarsKind = 6;

struct DenseField {
  Scene scene;
  TriggerSystem triggers{scene};
  Resources resources{GLINT_BENCH_ASSET_DIR, nullptr, nullptr};
  ObstacleTemplates templates;
  PoolerArray elementPools;
  std::vector<std::shared_ptr<ObjectPooler>> groupPools;
  GameObject* field = nullptr;
  float nextY = 0;

  DenseField() {
    Scene::SetCurrent(&scene);
    RestrictContacts(scene);
    templates = BuildObstacleTemplates(scene, resources);
    for (GameObject* e : templates.multipleHeightPrefabs) {
      elementPools.push_back(std::make_shared<ObjectPooler>(e));
    }
    for (GameObject* g : templates.obstaclePrefabs) {
      groupPools.push_back(std::make_shared<ObjectPooler>(g));
    }
    field = scene.CreateObject("Obstacles");
    // The tallest groups the row draws allow, stacked one above the other.
    AddGroupWithRows<MultipleMovingSawsProperties>(kSawsKind, 23);
    AddGroupWithRows<MultipleThroughingObstacleProperties>(kStarsKind, 23);
    AddGroupWithRows<MultipleMovingLineObstacleProperties>(kLogsKind, 7);
    // A creature's band standing in the column, so the trigger pass has real pairs to test.
    GameObject* creature = scene.CreateObject("Creature");
    creature->SetActive(false);
    creature->SetLayer(PlayerController2D::LAYER_PLAYER);
    auto* capsule = creature->AddComponent<CapsuleCollider2D>();
    capsule->size = {0.9f, 6};
    creature->SetLocalPosition({0, nextY / 2, 0});
    creature->SetActive(true);
  }

  template <class T>
  void AddGroupWithRows(int kind, int rows) {
    for (std::uint64_t seed = 1;; ++seed) {
      Random::Seed(seed);
      GameObject* g = groupPools[kind]->Spawn();
      auto* group = g->GetComponent<T>();
      group->SetupProperties(elementPools, kGroupStep, kBottomLeft, kTopRight);
      if (group->noRows == rows) {
        group->SetSpawnIndex(kind);
        g->SetParent(field, false);
        g->SetLocalPosition({0, nextY + group->ObstacleHeight() / 2, 0});
        nextY += group->ObstacleHeight();
        group->SetPauseGame(false);
        g->SetActive(true);
        group->StartAnimCoroutines();
        return;
      }
      group->Clean(elementPools, false);
      groupPools[kind]->Despawn(g);
    }
  }
  void Step() { scene.RunFrame(GameClock::kFixedStep); }
};

// Built and warmed once for every run of the benchmark.
DenseField& WarmField() {
  static DenseField* field = [] {
    auto* f = new DenseField;
    const int steps = std::getenv("GLINT_BENCH_SMOKE") ? kSmokeWarmUpSteps : kWarmUpSteps;
    for (int i = 0; i < steps; ++i) f->Step();
    return f;
  }();
  return *field;
}

void BM_DenseObstaclesPhysicsStep(benchmark::State& state) {
  DenseField& f = WarmField();
  const std::uint64_t before = bench::HeapAllocations();
  std::uint64_t steps = 0;
  for (auto _ : state) {
    f.Step();
    ++steps;
  }
  const std::uint64_t allocations = bench::HeapAllocations() - before;
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(steps));
  std::size_t elements = 0;
  for (auto& p : f.elementPools) elements += p->SpawnedClones().size();
  state.counters["elements"] = static_cast<double>(elements);
  if (allocations != 0) state.SkipWithError("a steady-state physics step allocated");
}
BENCHMARK(BM_DenseObstaclesPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glint
