// Which components a pass calls when components are enabled, disabled, deactivated, pooled or
// destroyed, before or during the pass, and in which order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/colliders/Collider2D.h"
#include "platform/colliders/TriggerSystem.h"
#include "platform/core/Scene.h"

namespace glint {
namespace {

// Logs its Update and FixedUpdate and may run an action in its Update (once, or every time).
class Actor : public ComponentT<Actor> {
 public:
  std::string tag;
  std::vector<std::string>* log = nullptr;
  std::function<void()> onUpdate;
  bool repeat = false;
  void Update() override {
    log->push_back(tag);
    if (onUpdate) {
      auto action = onUpdate;
      if (!repeat) onUpdate = nullptr;
      action();
    }
  }
  void FixedUpdate() override { log->push_back(tag + ".fixed"); }
};

// Overrides Update privately, as a component may.
class PrivateHook : public ComponentT<PrivateHook> {
 public:
  int updates = 0;

 private:
  void Update() override { ++updates; }
};

// A further subclass of a concrete component that adds its own Update.
class Quiet : public ComponentT<Quiet> {
 public:
  int fixedSteps = 0;
  void FixedUpdate() override { ++fixedSteps; }
};
class QuietButUpdating : public Quiet {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

// The passes a class takes part in are found from its overrides.
static_assert(!component_hooks::HasUpdate<Quiet>());
static_assert(component_hooks::HasFixedUpdate<Quiet>());
static_assert(!component_hooks::HasLateUpdate<Quiet>());
static_assert(component_hooks::HasUpdate<PrivateHook>());
static_assert(component_hooks::HasUpdate<QuietButUpdating>());

struct PassTest : ::testing::Test {
  std::vector<std::string> log;
  Scene scene;
  Actor* Add(const std::string& tag, int order = 0, GameObject* o = nullptr) {
    if (!o) o = scene.CreateObject(tag);
    auto* a = o->AddComponent<Actor>();
    a->tag = tag;
    a->log = &log;
    if (order != 0) a->SetExecutionOrder(order);
    return a;
  }
  // One frame's Update calls only.
  std::vector<std::string> Frame() {
    log.clear();
    scene.RunFrame(0.01);
    std::erase_if(log, [](const std::string& s) { return s.ends_with(".fixed"); });
    return log;
  }
};

using Calls = std::vector<std::string>;

TEST_F(PassTest, ExecutionOrderThenCreationOrderAndReordering) {
  Actor* a = Add("a");
  Add("b", -5);
  Add("c");
  Add("d", 3);
  EXPECT_EQ(Frame(), (Calls{"b", "a", "c", "d"}));
  a->SetExecutionOrder(10);
  EXPECT_EQ(Frame(), (Calls{"b", "c", "d", "a"}));
  // Re-enabling keeps the place given by the order, not the moment of enabling.
  a->SetEnabled(false);
  a->SetExecutionOrder(0);
  Frame();
  a->SetEnabled(true);
  EXPECT_EQ(Frame(), (Calls{"b", "a", "c", "d"}));
}

TEST_F(PassTest, ChangesMadeDuringAPassApplyToWhatTheCursorHasNotPassed) {
  Actor* early = Add("early", -1);
  Actor* first = Add("first");
  Actor* disabledLater = Add("disabledLater");
  Actor* enabledLater = Add("enabledLater");
  Actor* deactivatedLater = Add("deactivatedLater");
  Actor* activatedLater = Add("activatedLater");
  Actor* destroyedLater = Add("destroyedLater");
  Actor* destroyedAtEnd = Add("destroyedAtEnd");
  Frame();  // all started
  early->SetEnabled(false);
  enabledLater->SetEnabled(false);
  activatedLater->gameObject().SetActive(false);
  first->onUpdate = [&] {
    early->SetEnabled(true);  // already passed: waits for the next frame
    disabledLater->SetEnabled(false);
    enabledLater->SetEnabled(true);
    deactivatedLater->gameObject().SetActive(false);
    activatedLater->gameObject().SetActive(true);
    scene.DestroyImmediate(&destroyedLater->gameObject());
    scene.Destroy(&destroyedAtEnd->gameObject());  // still runs this frame
  };
  EXPECT_EQ(Frame(), (Calls{"first", "enabledLater", "activatedLater", "destroyedAtEnd"}));
  EXPECT_EQ(Frame(), (Calls{"early", "first", "enabledLater", "activatedLater"}));
}

TEST_F(PassTest, ComponentThatDisablesItselfOrTheOneBeforeItKeepsTheRestInStep) {
  Actor* a = Add("a");
  Actor* b = Add("b");
  Add("c");
  Frame();
  b->onUpdate = [&] {
    a->SetEnabled(false);  // behind the cursor
    b->SetEnabled(false);  // the one running now
  };
  EXPECT_EQ(Frame(), (Calls{"a", "b", "c"}));
  EXPECT_EQ(Frame(), (Calls{"c"}));
  a->SetEnabled(true);
  b->SetEnabled(true);
  EXPECT_EQ(Frame(), (Calls{"a", "b", "c"}));
}

TEST_F(PassTest, ComponentMadeOrWokenDuringAPassStartsAndRunsFromTheNextFrame) {
  Actor* spawner = Add("spawner");
  Actor* pooled = Add("pooled");
  Frame();
  pooled->gameObject().SetActive(false);
  spawner->onUpdate = [&] {
    Add("made", 5);
    pooled->gameObject().SetActive(true);  // started before: runs in this very pass
  };
  EXPECT_EQ(Frame(), (Calls{"spawner", "pooled"}));
  EXPECT_EQ(Frame(), (Calls{"spawner", "pooled", "made"}));
}

TEST_F(PassTest, PooledObjectsStopAndResumeWithTheirHierarchy) {
  GameObject* pool = scene.CreateObject("pool");
  GameObject* item = scene.CreateObject("item", pool);
  Add("item", 0, item);
  Add("other");
  EXPECT_EQ(Frame(), (Calls{"item", "other"}));
  pool->SetActive(false);
  EXPECT_EQ(Frame(), (Calls{"other"}));
  item->SetActive(false);
  pool->SetActive(true);
  EXPECT_EQ(Frame(), (Calls{"other"}));
  item->SetActive(true);
  EXPECT_EQ(Frame(), (Calls{"item", "other"}));
  GameObject* clone = scene.Instantiate(*item);
  static_cast<Actor*>(clone->components()[0].get())->tag = "clone";
  EXPECT_EQ(Frame(), (Calls{"item", "other", "clone"}));
}

TEST_F(PassTest, EveryKindOfOverrideIsCalled) {
  auto* hidden = scene.CreateObject("hidden")->AddComponent<PrivateHook>();
  auto* sub = scene.CreateObject("sub")->AddComponent<QuietButUpdating>();
  auto* quiet = scene.CreateObject("quiet")->AddComponent<Quiet>();
  scene.RunFrame(0.02);
  scene.RunFrame(0.02);
  EXPECT_EQ(hidden->updates, 2);
  EXPECT_EQ(sub->updates, 2);
  EXPECT_EQ(sub->fixedSteps, 2);
  EXPECT_EQ(quiet->fixedSteps, 2);
}

TEST_F(PassTest, FixedUpdateFollowsTheSameRules) {
  Actor* a = Add("a");
  Actor* b = Add("b", -1);
  scene.RunFrame(0.02);
  log.clear();
  scene.RunFrame(0.02);
  EXPECT_EQ(log, (Calls{"b.fixed", "a.fixed", "b", "a"}));
  a->SetEnabled(false);
  log.clear();
  scene.RunFrame(0.02);
  EXPECT_EQ(log, (Calls{"b.fixed", "b"}));
  b->gameObject().SetActive(false);
  a->SetEnabled(true);
  log.clear();
  scene.RunFrame(0.02);
  EXPECT_EQ(log, (Calls{"a.fixed", "a"}));
}

// The trigger pass meets only colliders that are enabled on active objects, and meets them
// again as soon as they come back from a pool or are re-enabled.
TEST_F(PassTest, TriggerPassMeetsCollidersAsTheyComeAndGo) {
  struct Counter : ComponentT<Counter> {
    int touches = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++touches; }
  };
  TriggerSystem triggers(scene);
  GameObject* a = scene.CreateObject("a");
  a->AddComponent<BoxCollider2D>();
  auto* counter = a->AddComponent<Counter>();
  GameObject* pool = scene.CreateObject("pool");
  pool->SetActive(false);
  GameObject* b = scene.CreateObject("b", pool);
  auto* bBox = b->AddComponent<BoxCollider2D>();
  scene.RunFrame(0.02);
  EXPECT_EQ(counter->touches, 0);
  pool->SetActive(true);
  scene.RunFrame(0.02);
  EXPECT_EQ(counter->touches, 1);
  bBox->SetEnabled(false);
  scene.RunFrame(0.02);
  bBox->SetEnabled(true);
  scene.RunFrame(0.02);
  EXPECT_EQ(counter->touches, 2);
  b->SetLocalPosition({5, 0, 0});  // moved away, then back: the kept transform follows
  scene.RunFrame(0.02);
  b->SetLocalPosition({0.5f, 0, 0});
  scene.RunFrame(0.02);
  EXPECT_EQ(counter->touches, 3);
  scene.DestroyImmediate(b);
  scene.RunFrame(0.02);
  EXPECT_EQ(counter->touches, 3);
}

}  // namespace
}  // namespace glint
