// Component life cycle: which hook runs when, and in what order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace glint {
namespace {

class Hooks : public ComponentT<Hooks> {
 public:
  std::string tag;
  std::vector<std::string>* log = nullptr;
  void Awake() override { log->push_back(tag + ".Awake"); }
  void OnEnable() override { log->push_back(tag + ".OnEnable"); }
  void OnDisable() override { log->push_back(tag + ".OnDisable"); }
  void Start() override { log->push_back(tag + ".Start"); }
  void Update() override { log->push_back(tag + ".Update"); }
  void LateUpdate() override { log->push_back(tag + ".LateUpdate"); }
  void FixedUpdate() override { log->push_back(tag + ".FixedUpdate"); }
  void OnDestroy() override { log->push_back(tag + ".OnDestroy"); }
};

struct LifecycleTest : ::testing::Test {
  std::vector<std::string> log;  // outlives the scene, whose teardown still reports
  Scene scene;
  // Configures the hook before it can wake, as a scene builder does.
  Hooks* Add(GameObject* o, const std::string& tag) {
    const bool wasActive = o->activeSelf();
    o->SetActive(false);
    auto* h = o->AddComponent<Hooks>();
    h->tag = tag;
    h->log = &log;
    o->SetActive(wasActive);
    return h;
  }
};

TEST_F(LifecycleTest, FrameOrderIsStartFixedUpdateUpdateLateUpdate) {
  GameObject* root = scene.CreateObject("root");
  root->SetActive(false);
  Add(root, "a");
  Add(root, "b");
  EXPECT_TRUE(log.empty()) << "nothing wakes on an inactive object";
  root->SetActive(true);
  scene.RunFrame(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                     "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
                     "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ExecutionOrderOverridesCreationOrder) {
  GameObject* o = scene.CreateObject("o");
  Add(o, "late")->SetExecutionOrder(10);
  Add(o, "early")->SetExecutionOrder(-10);
  Add(o, "middle");
  scene.RunFrame(1.0 / 60);
  log.erase(std::remove_if(log.begin(), log.end(),
                           [](auto& s) { return s.find(".Update") == std::string::npos; }),
            log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"early.Update", "middle.Update", "late.Update"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndStartWaitsForEnable) {
  GameObject* o = scene.CreateObject("o");
  o->SetActive(false);
  Hooks* h = Add(o, "h");
  h->SetEnabled(false);
  o->SetActive(true);
  scene.RunFrame(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"h.Awake"}));
  h->SetEnabled(true);
  scene.RunFrame(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"h.Awake", "h.OnEnable", "h.Start", "h.FixedUpdate",
                                           "h.Update", "h.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationFollowsTheHierarchy) {
  GameObject* parent = scene.CreateObject("parent");
  GameObject* child = scene.CreateObject("child", parent);
  Add(child, "c");
  log.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  child->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable"}));
  child->SetActive(true);
  EXPECT_EQ(log.back(), "c.OnEnable");
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrame) {
  GameObject* o = scene.CreateObject("o");
  Add(o, "x");
  scene.RunFrame(0.005);
  log.clear();
  scene.Destroy(o);
  EXPECT_FALSE(o->destroyed());
  scene.RunFrame(0.005);
  EXPECT_TRUE(o->destroyed());
  EXPECT_EQ(log, (std::vector<std::string>{"x.Update", "x.LateUpdate", "x.OnDisable", "x.OnDestroy"}));
  scene.RunFrame(0.02);
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(LifecycleTest, PhysicsStepsFollowElapsedTimeWithACap) {
  GameObject* o = scene.CreateObject("o");
  Add(o, "x");
  int steps = 0;
  for (int i = 0; i < 60; ++i) {
    scene.RunFrame(1.0 / 60);
    steps += scene.PhysicsStepsLastFrame();
  }
  EXPECT_EQ(steps, 50);  // one second of 0.02 s steps
  scene.RunFrame(5.0);
  EXPECT_LE(scene.PhysicsStepsLastFrame(), GameClock::kMaxStepsPerFrame);
}

TEST_F(LifecycleTest, ClockReadsStepTimeInsideAStep) {
  struct Probe : ComponentT<Probe> {
    std::vector<double> fixedTimes;
    double updateTime = 0;
    void FixedUpdate() override { fixedTimes.push_back(scene().clock().Time()); }
    void Update() override { updateTime = scene().clock().Time(); }
  };
  auto* p = scene.CreateObject("o")->AddComponent<Probe>();
  scene.RunFrame(0.05);
  ASSERT_EQ(p->fixedTimes.size(), 2u);
  EXPECT_NEAR(p->fixedTimes[0], 0.02, 1e-9);
  EXPECT_NEAR(p->fixedTimes[1], 0.04, 1e-9);
  EXPECT_NEAR(p->updateTime, 0.05, 1e-9);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPoseOrLocalValues) {
  GameObject* a = scene.CreateObject("a");
  a->SetLocalPosition({10, 0, 0});
  a->SetLocalRotation(90);
  a->SetLocalScale({2, 2, 1});
  GameObject* b = scene.CreateObject("b");
  b->SetLocalPosition({10, 2, 0});
  b->SetParent(a, true);
  EXPECT_NEAR(b->position().x, 10, 1e-5);
  EXPECT_NEAR(b->position().y, 2, 1e-5);
  EXPECT_NEAR(b->localPosition().x, 1, 1e-5);  // (0, 2) in a's rotated, doubled frame
  EXPECT_NEAR(b->localPosition().y, 0, 1e-5);
  b->SetParent(nullptr, false);
  EXPECT_NEAR(b->position().x, 1, 1e-5);
}

TEST_F(LifecycleTest, MirroredParentMirrorsChildPositions) {
  GameObject* a = scene.CreateObject("a");
  a->SetLocalScale({-1, 1, 1});
  GameObject* b = scene.CreateObject("b", a);
  b->SetLocalPosition({3, 1, 0});
  EXPECT_NEAR(b->position().x, -3, 1e-6);
  EXPECT_NEAR(b->position().y, 1, 1e-6);
}

}  // namespace
}  // namespace glint
