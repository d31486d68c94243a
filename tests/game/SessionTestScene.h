#pragma once
// The game scene for session tests, built by the game's own builder, with plain test
// templates for the score gate and the obstacle groups so that every height in a run is
// known in advance.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "ScratchFolder.h"
#include "background/ItemsBgSpawner.h"
#include "obstacles/ObstaclePropertiesScore.h"
#include "persistence/DataManager.h"
#include "platform/colliders/Collider2D.h"
#include "platform/colliders/TriggerSystem.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/Trace.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "player/PlayerController2D.h"
#include "scene/GameHarness.h"
#include "scene/GameScene.h"
#include "session/AnimUtils.h"
#include "session/BottomHazard.h"
#include "session/CameraFit.h"
#include "session/CreditProperties.h"
#include "session/GameController.h"
#include "session/ObjectFollow.h"
#include "platform/ui/UiSystem.h"
#include "ui/screens/BaseMenuElements.h"
#include "ui/UIController.h"

namespace glint {

/// An obstacle group of a fixed height that records what the controller asked of it.
class TestGroup : public ComponentT<TestGroup, ObstacleProperties> {
 public:
  float height = 4;
  int setupStep = -1;
  int cleans = 0;
  int starts = 0;
  Vec2 setupBottomLeft, setupTopRight;
  void SetupProperties(const PoolerArray& prefabs, int step, Vec2 bottomLeft, Vec2 topRight) override {
    ObstacleProperties::SetupProperties(prefabs, step, bottomLeft, topRight);
    setupStep = step;
    setupBottomLeft = bottomLeft;
    setupTopRight = topRight;
    obstacleHeight = height;
  }
  void Clean(const PoolerArray&, bool) override { ++cleans; }
  void StartAnimCoroutines() override { ++starts; }
};

class SessionScene : public ::testing::Test {
 protected:
  static constexpr double kStep = GameClock::kFixedStep;
  static constexpr Vec2i kScreen{1080, 1920};
  static constexpr float kGateHeight = 1;
  static constexpr float kGroupHeight = 4;
  static constexpr float kCameraAbove = 10;
  /// How far the view is lifted for the next gate above to be stacked.
  static constexpr float kLiftToNextGate = 6;
  static constexpr Vec2 kBlockSize{6, 0.5f};
  // Pointer far from every control (top-left pixels): the lower play field.
  static constexpr Vec2 kFreeSpot{540, 1800};

  void SetUp() override { ASSERT_FALSE(folder.empty()) << "no scratch folder"; }

  /// Builds and activates the game's own scene, with plain test groups of known heights in
  /// place of the obstacle kinds (unless `realObstacles`: the game's own templates, the
  /// tutorial's among them), and runs its first frame. With `tutorialSeen` the first play goes
  /// straight to a run.
  void Build(bool tutorialSeen = true, bool realObstacles = false) {
    if (tutorialSeen) SettingsStore::Instance().SetInt(GameController::kFirstRunTutorialKey, 1);
    GameSceneOptions options = baseOptions;
    if (!realObstacles) {
      options.obstaclePrefabs.push_back(MakeGate());
      for (int kind = 1; kind <= 6; ++kind) options.obstaclePrefabs.push_back(MakeGroup(kind));
    }
    std::string error;
    ASSERT_TRUE(BuildGameScene(scene, resources, error, options)) << error;
    GameObject* controller = scene.Find("GameController");
    ASSERT_NE(controller, nullptr);
    gc = controller->GetComponent<GameController>();
    ASSERT_NE(gc, nullptr);
    player = gc->player;
    follow = gc->camObjFollow;
    hazard = gc->bottomHazard;
    particles = gc->destroyParticles;
    burst = gc->destroyParticlesSystem;
    obstacles = gc->obstaclesParent;
    animUtils = gc->animUtils;
    ui = gc->uiController;
    topRight = gc->cameraTopRight;
    bottomLeft = gc->cameraBottomLeft;
    background = gc->bgItemSpawner;
    rig = &follow->gameObject();
    camera = rig->GetComponent<Camera>();
    fit = rig->GetComponent<CameraFit>();
    ASSERT_TRUE(player && hazard && ui && camera && fit && background);
    camera->SetPixelSize(kScreen);
    Frame();
  }

  /// Lifts the view by one stretch of the climb and plays a frame: the next gate above, and
  /// the credit at its foot, are stacked.
  void LiftViewToNextGate() {
    rig->SetPosition(rig->position() + Vec3{0, kLiftToNextGate, 0});
    Frame();
  }

  /// A block on the obstacle layer lying across the column at height `y`.
  GameObject* MakeBlock(float y) {
    GameObject* block = scene.CreateObject("Block");
    block->SetActive(false);
    block->SetLayer(PlayerController2D::LAYER_OBSTACLE);
    block->SetLocalPosition({0, y, 0});
    block->AddComponent<BoxCollider2D>()->size = kBlockSize;
    block->SetActive(true);
    return block;
  }

  /// The trace the test opened at `folder`/trace.jsonl, closed and read whole.
  std::string ReadTrace() {
    Trace::Instance().Close();
    std::ifstream in(folder + "/trace.jsonl");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  GameObject* MakeGate() {
    GameObject* gate = scene.CreateTemplate("Gate");
    gate->SetLayer(PlayerController2D::LAYER_SCORE);
    auto* box = gate->AddComponent<BoxCollider2D>();
    box->size = {18, 0.4f};
    auto* props = gate->AddComponent<ObstaclePropertiesScore>();
    props->obstacleHeight = kGateHeight;
    props->collider = box;
    return gate;
  }

  GameObject* MakeGroup(int kind) {
    GameObject* group = scene.CreateTemplate("Group" + std::to_string(kind));
    group->AddComponent<TestGroup>()->height = kGroupHeight;
    return group;
  }

  /// One frame of one physics step with the pointer held or not (at `at`, top-left pixels).
  void Frame(bool held = false, bool back = false, Vec2 at = kFreeSpot) { harness.Frame(kStep, held, at, back); }
  void Frames(int n, bool held = false) {
    for (int i = 0; i < n; ++i) Frame(held);
  }
  void RunSeconds(float seconds, bool held = false) { Frames(static_cast<int>(seconds / kStep + 0.5f), held); }
  void PressBack() { Frame(false, true); }

  /// Presses and releases the named UI control through the pointer, at its centre.
  void Tap(const std::string& name) {
    const std::optional<Vec2> at = uiSystem.Locate(name);
    ASSERT_TRUE(at.has_value()) << name << " is not on screen";
    Frame(true, false, *at);
    Frame(false, false, *at);
  }

  /// Whether the named object is on its screen and that screen is showing (the flow's state:
  /// a screen counts from the moment it is told to show until it is told to hide, whatever
  /// its animations are doing). Objects outside any screen: whether they are active.
  bool Showing(const char* name) {
    GameObject* o = FindAny(name);
    if (!o) return false;
    for (GameObject* at = o; at; at = at->parent()) {
      if (auto* screen = at->GetComponent<BaseMenuElements>()) return screen->IsShowing();
      if (!at->activeSelf()) return false;
    }
    return o->activeInHierarchy();
  }
  /// The first object of that name under the scene's roots, active or not (templates aside).
  GameObject* FindAny(const std::string& name) {
    std::vector<GameObject*> stack(scene.roots().rbegin(), scene.roots().rend());
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      if (scene.IsTemplate(o)) continue;
      if (o->name() == name) return o;
      for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
  }
  float HeadY() const { return player->headObj->position().y; }
  float TailY() const { return player->tailObj->position().y; }
  float Now() { return static_cast<float>(scene.clock().Time()); }

  /// What Build starts its scene options from (a test's own services).
  GameSceneOptions baseOptions;
  test::ScratchFolder scratch;
  std::string folder = scratch.path();
  // The game with its settings and record in the scratch folder, seeded 7, nothing drawn.
  GameHarness harness{GameHarnessOptions{GLINT_TEST_ASSET_DIR, folder, 7, kScreen}};
  Scene& scene = harness.scene();
  TriggerSystem& triggers = harness.triggers();
  UiSystem& uiSystem = harness.ui();
  Resources& resources = harness.resources();
  GameObject* rig = nullptr;
  Camera* camera = nullptr;
  CameraFit* fit = nullptr;
  GameObject* topRight = nullptr;
  GameObject* bottomLeft = nullptr;
  PlayerController2D* player = nullptr;
  ObjectFollow* follow = nullptr;
  BottomHazard* hazard = nullptr;
  GameObject* particles = nullptr;
  ParticleBurst* burst = nullptr;
  GameObject* obstacles = nullptr;
  AnimUtils* animUtils = nullptr;
  UIController* ui = nullptr;
  ItemsBgSpawner* background = nullptr;
  GameController* gc = nullptr;
};

}  // namespace glint
