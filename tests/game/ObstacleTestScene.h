#pragma once
// A headless scene with the game's obstacle templates and their element pools, for driving
// obstacle groups through set-up, play, freezing and clean-up exactly as the game does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "obstacles/MultipleMovingLineObstacleProperties.h"
#include "obstacles/MultipleMovingSawsProperties.h"
#include "obstacles/MultipleSlideProperties.h"
#include "obstacles/MultipleSwingProperties.h"
#include "obstacles/MultipleThroughingObstacleProperties.h"
#include "obstacles/ObstacleProperties.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"
#include "scene/ObstacleTemplateIndexes.h"
#include "scene/ObstacleTemplates.h"
#include "session/ObjectPooler.h"

namespace glint::testing {

/// Kinds in the order of the group templates.
enum Kind : int { kGate = 0, kLogs, kSaws, kSlides, kSwings, kArrows, kStars };

/// The game's view: 18 units wide and 32 high, centred on the origin.
inline constexpr Vec2 kBottomLeft{-9, -16};
inline constexpr Vec2 kTopRight{9, 16};
inline constexpr float kDt = 0.02f;

struct ObstacleTestScene {
  Scene scene;
  Resources resources{GLINT_TEST_ASSET_DIR, nullptr, nullptr};
  ObstacleTemplates templates;
  PoolerArray elementPools;
  std::vector<std::shared_ptr<ObjectPooler>> groupPools;
  GameObject* parent = nullptr;

  ObstacleTestScene() {
    Scene::SetCurrent(&scene);
    templates = BuildObstacleTemplates(scene, resources);
    for (GameObject* e : templates.multipleHeightPrefabs) {
      elementPools.push_back(std::make_shared<ObjectPooler>(e));
    }
    for (GameObject* g : templates.obstaclePrefabs) {
      groupPools.push_back(std::make_shared<ObjectPooler>(g));
    }
    parent = scene.CreateObject("Obstacles");
  }

  /// A group of template `kind` taken from its pool and set up for `step`, not yet started.
  template <class T>
  T* SetUp(int kind, int step, Vec2 bl = kBottomLeft, Vec2 tr = kTopRight) {
    return SetUpFrom<T>(*groupPools[kind], kind, step, bl, tr);
  }
  template <class T>
  T* SetUpFrom(ObjectPooler& pool, int index, int step, Vec2 bl = kBottomLeft,
               Vec2 tr = kTopRight) {
    GameObject* g = pool.Spawn();
    auto* group = g->GetComponent<T>();
    group->SetSpawnIndex(index);
    group->SetupProperties(elementPools, step, bl, tr);
    return group;
  }
  /// Places, activates and starts a set-up group as the game controller does.
  void Start(ObstacleProperties* group, float y = 0) {
    group->gameObject().SetParent(parent, false);
    group->gameObject().SetLocalPosition({0, y, 0});
    group->SetPauseGame(false);
    group->gameObject().SetActive(true);
    group->StartAnimCoroutines();
  }
  template <class T>
  T* SetUpAndStart(int kind, int step) {
    T* g = SetUp<T>(kind, step);
    Start(g);
    return g;
  }
  /// Cleans a group and returns it to its pool, as the game controller does.
  void Remove(ObstacleProperties* group) {
    group->Clean(elementPools, false);
    groupPools[group->SpawnIndex()]->Despawn(&group->gameObject());
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) scene.RunFrame(GameClock::kFixedStep);
  }
  /// Elements of every pool still handed out.
  std::size_t ElementsOut() const {
    std::size_t n = 0;
    for (auto& p : elementPools) n += p->SpawnedClones().size();
    return n;
  }
};

/// A group of any kind set up for `step` through the scene's pools.
inline ObstacleProperties* SetUpKind(ObstacleTestScene& t, int kind, int step) {
  switch (kind) {
    case kLogs:
      return t.SetUp<MultipleMovingLineObstacleProperties>(kind, step);
    case kSaws:
      return t.SetUp<MultipleMovingSawsProperties>(kind, step);
    case kSlides:
      return t.SetUp<MultipleSlideProperties>(kind, step);
    case kSwings:
      return t.SetUp<MultipleSwingProperties>(kind, step);
    default:
      return t.SetUp<MultipleThroughingObstacleProperties>(kind, step);
  }
}

/// Everything under a group as it stands: each object's activity, world place and turn.
inline std::vector<float> Snapshot(const GameObject& root) {
  std::vector<float> out;
  auto walk = [&](auto& self, const GameObject& o) -> void {
    const Vec3 p = o.position();
    out.insert(out.end(), {o.activeSelf() ? 1.0f : 0.0f, p.x, p.y, o.rotation()});
    for (const GameObject* c : o.children()) self(self, *c);
  };
  walk(walk, root);
  return out;
}

}  // namespace glint::testing
