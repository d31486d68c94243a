// Timed routines: when they run, how they stop, and how they see game time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace glint {
namespace {

// Checks when timed routines start, resume and stop as a scene runs its frames. Recorder runs the
// routines and also logs its own FixedUpdate and Update to the same list, so the order of entries
// shows at which point of a frame a routine resumed. Fixture gives each test a new scene with one
// object and one Recorder; a test starts routines, runs frames of a chosen length, then reads the
// log or asks the scene what still runs. Exact log comparisons depend on that length, since
// physics steps add entries of their own.
constexpr double kFrame = 1.0 / 60.0;
// A frame short enough that it owes no physics step.
constexpr double kShortFrame = 0.005;

class Recorder : public ComponentT<Recorder> {
 public:
  // Must be set before a frame runs, as both updates write through it unchecked.
  std::vector<std::string>* log = nullptr;
  void FixedUpdate() override { log->push_back("fixed"); }
  void Update() override { log->push_back("update"); }

  // The tag is taken by value so that the routine keeps its own copy across waits; a reference to
  // the caller's temporary would dangle after the first one. With a count of 0 no wait is reached
  // and the body runs straight through.
  Routine Steps(std::string tag, WaitKind kind, int count) {
    log->push_back(tag + ":begin");
    for (int i = 0; i < count; ++i) {
      if (kind == WaitKind::NextFrame) co_await NextFrame{};
      if (kind == WaitKind::NextPhysicsStep) co_await NextPhysicsStep{};
      if (kind == WaitKind::EndOfFrame) co_await EndOfFrame{};
      log->push_back(tag + ":" + std::to_string(i));
    }
    log->push_back(tag + ":end");
  }
  // Writes the clock only on resuming, so a caller's initial -1 means still waiting. The target
  // must outlive the wait.
  Routine WaitSeconds(float s, double* resumedAt) {
    co_await Seconds{s};
    *resumedAt = scene().clock().Time();
  }
  Routine Child(std::vector<std::string>* out) {
    out->push_back("child:begin");
    co_await NextFrame{};
    out->push_back("child:end");
  }
  Routine Parent() {
    log->push_back("parent:begin");
    co_await Child(log);
    log->push_back("parent:after-child");
  }
  // Stops by name, so it must be started as "self" for the stop to find it.
  Routine StopsItself() {
    log->push_back("self:begin");
    StopCoroutine("self");
    log->push_back("self:still-runs-to-its-wait");
    co_await NextFrame{};
    log->push_back("self:never");
  }
};

struct Fixture : ::testing::Test {
  std::vector<std::string> log;  // outlives the scene, whose teardown still reports
  Scene scene;
  GameObject* obj = nullptr;
  Recorder* rec = nullptr;
  void SetUp() override {
    obj = scene.CreateObject("obj");
    rec = obj->AddComponent<Recorder>();
    rec->log = &log;
  }
  // Ignores order and repeats, which suits frames long enough to mix in physics entries.
  bool Has(const std::string& s) const { return std::find(log.begin(), log.end(), s) != log.end(); }
};

TEST_F(Fixture, RunsAtOnceUpToItsFirstWait) {
  rec->StartCoroutine(rec->Steps("a", WaitKind::NextFrame, 1), "a");
  EXPECT_EQ(log, (std::vector<std::string>{"a:begin"}));
}

TEST_F(Fixture, RoutineWithoutWaitFinishesBeforeStartReturns) {
  // The handle is already false here because the routine ended inside the call.
  auto h = rec->StartCoroutine(rec->Steps("a", WaitKind::NextFrame, 0));
  EXPECT_FALSE(h);
  EXPECT_EQ(log, (std::vector<std::string>{"a:begin", "a:end"}));
}

TEST_F(Fixture, NextFrameResumesAfterUpdateOfTheNextFrame) {
  scene.RunFrame(kShortFrame);  // Start runs
  log.clear();
  // Two waits but one frame: the missing a:1 shows that a frame satisfies only one NextFrame.
  rec->StartCoroutine(rec->Steps("a", WaitKind::NextFrame, 2));
  scene.RunFrame(kShortFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a:begin", "update", "a:0"}));
}

TEST_F(Fixture, PhysicsStepWaitResumesAfterThatStepsUpdates) {
  rec->StartCoroutine(rec->Steps("p", WaitKind::NextPhysicsStep, 2));
  log.clear();
  scene.RunFrame(0.04);  // two steps
  EXPECT_EQ(log, (std::vector<std::string>{"fixed", "p:0", "fixed", "p:1", "p:end", "update"}));
}

TEST_F(Fixture, EndOfFrameResumesAfterUpdateInTheSameFrame) {
  scene.RunFrame(kShortFrame);
  log.clear();
  rec->StartCoroutine(rec->Steps("e", WaitKind::EndOfFrame, 2));
  scene.RunFrame(kShortFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"e:begin", "update", "e:0"}));
  // With the two short frames this adds up to about 0.027 s, enough for a physics step, so only
  // the presence of e:1 is checked.
  scene.RunFrame(kFrame);
  EXPECT_TRUE(Has("e:1"));
}

TEST_F(Fixture, SecondsCountGameTimeAndWakeInTheFirstFrameAtOrPastTheDeadline) {
  double resumed = -1;
  scene.RunFrame(kFrame);
  const double started = scene.clock().Time();
  rec->StartCoroutine(rec->WaitSeconds(0.8f, &resumed));
  int frames = 0;
  // The cap turns a routine that never wakes into a failure instead of an endless loop.
  while (resumed < 0 && frames < 200) {
    scene.RunFrame(kFrame);
    ++frames;
  }
  EXPECT_EQ(frames, 48);  // 0.8 s of 1/60 s frames
  // The slack covers rounding in the sum of 48 frame times, which may fall a hair short of 0.8.
  EXPECT_GE(resumed + 1e-6, started + 0.8);
}

TEST_F(Fixture, SecondsFollowTheClampedClockNotWallTime) {
  double resumed = -1;
  rec->StartCoroutine(rec->WaitSeconds(0.25f, &resumed));
  scene.RunFrame(10.0);  // a stall is clamped to GameClock::kMaxFrameDelta
  EXPECT_LT(resumed, 0);
  scene.RunFrame(0.1);
  scene.RunFrame(0.1);
  // The wake time is that of the frame crossing 0.25, hence 0.3 and not the deadline itself.
  EXPECT_NEAR(resumed, 0.3, 1e-6);
}

TEST_F(Fixture, StopByHandleNameAndAll) {
  auto a = rec->StartCoroutine(rec->Steps("a", WaitKind::NextFrame, 5), "a");
  rec->StartCoroutine(rec->Steps("b", WaitKind::NextFrame, 5), "b");
  rec->StartCoroutine(rec->Steps("c", WaitKind::NextFrame, 5), "c");
  rec->StopCoroutine(a);
  rec->StopCoroutine("b");
  scene.RunFrame(kFrame);
  EXPECT_FALSE(Has("a:0"));
  EXPECT_FALSE(Has("b:0"));
  EXPECT_TRUE(Has("c:0"));
  rec->StopAllCoroutines();
  scene.RunFrame(kFrame);
  EXPECT_FALSE(Has("c:1"));
  EXPECT_EQ(scene.routines().CountRunning(rec), 0);
}

TEST_F(Fixture, AStaleHandleStopsNothingEvenWhenItsSlotIsReused) {
  auto a = rec->StartCoroutine(rec->Steps("a", WaitKind::NextFrame, 5), "a");
  rec->StopCoroutine(a);
  scene.RunFrame(kFrame);
  ASSERT_FALSE(scene.routines().IsRunning(a));
  // New routines take the freed slots; one of them is the stale handle's.
  std::vector<RoutineHandle> fresh;
  for (const char* tag : {"x", "y", "z"}) {
    fresh.push_back(rec->StartCoroutine(rec->Steps(tag, WaitKind::NextFrame, 5), tag));
  }
  // Without a reused slot the stop below would prove nothing, so the test ends here if none
  // matches.
  ASSERT_TRUE(std::any_of(fresh.begin(), fresh.end(),
                          [&](const RoutineHandle& h) { return h.slot == a.slot; }));
  rec->StopCoroutine(a);
  for (const RoutineHandle& h : fresh) EXPECT_TRUE(scene.routines().IsRunning(h));
  scene.RunFrame(kFrame);
  EXPECT_TRUE(Has("x:0"));
  EXPECT_TRUE(Has("y:0"));
  EXPECT_TRUE(Has("z:0"));
  EXPECT_EQ(scene.routines().CountRunning(rec), 3);
}

TEST_F(Fixture, StopByNameStopsEveryRoutineOfThatName) {
  rec->StartCoroutine(rec->Steps("x", WaitKind::NextFrame, 3), "same");
  rec->StartCoroutine(rec->Steps("y", WaitKind::NextFrame, 3), "same");
  rec->StopCoroutine("same");
  EXPECT_EQ(scene.routines().CountRunning(rec), 0);
}

TEST_F(Fixture, DeactivatingTheObjectStopsItsRoutines) {
  rec->StartCoroutine(rec->Steps("a", WaitKind::NextFrame, 3));
  obj->SetActive(false);
  // Reactivating must not revive the stopped routine.
  obj->SetActive(true);
  scene.RunFrame(kFrame);
  EXPECT_FALSE(Has("a:0"));
}

TEST_F(Fixture, DeactivatingAParentStopsRoutinesOfChildren) {
  GameObject* child = scene.CreateObject("child", obj);
  auto* r2 = child->AddComponent<Recorder>();
  r2->log = &log;
  r2->StartCoroutine(r2->Steps("kid", WaitKind::NextFrame, 3));
  obj->SetActive(false);
  EXPECT_EQ(scene.routines().CountRunning(r2), 0);
}

TEST_F(Fixture, InactiveObjectCannotStartARoutine) {
  obj->SetActive(false);
  EXPECT_FALSE(rec->StartCoroutine(rec->Steps("a", WaitKind::NextFrame, 1)));
  // The empty log shows that calling Steps runs none of its body; only a successful start does.
  EXPECT_TRUE(log.empty());
}

TEST_F(Fixture, NestedRoutineRunsAsPartOfItsParent) {
  auto h = rec->StartCoroutine(rec->Parent(), "parent");
  EXPECT_EQ(log, (std::vector<std::string>{"parent:begin", "child:begin"}));
  // One frame is enough for both: the child's end lets the parent go on at once, without a wait of
  // its own.
  scene.RunFrame(kFrame);
  EXPECT_TRUE(Has("child:end"));
  EXPECT_TRUE(Has("parent:after-child"));
  EXPECT_FALSE(scene.routines().IsRunning(h));
}

TEST_F(Fixture, StoppingAParentWhileItsChildWaitsEndsBoth) {
  rec->StartCoroutine(rec->Parent(), "parent");
  // The child was awaited, not started by name, so it can only end through its parent.
  rec->StopCoroutine("parent");
  scene.RunFrame(kFrame);
  EXPECT_FALSE(Has("child:end"));
  EXPECT_FALSE(Has("parent:after-child"));
}

TEST_F(Fixture, StoppingItselfEndsAtTheNextWait) {
  rec->StartCoroutine(rec->StopsItself(), "self");
  scene.RunFrame(kFrame);
  EXPECT_TRUE(Has("self:still-runs-to-its-wait"));
  EXPECT_FALSE(Has("self:never"));
  EXPECT_EQ(scene.routines().CountRunning(rec), 0);
}

TEST_F(Fixture, DestroyedObjectsRoutinesNeverResume) {
  rec->StartCoroutine(rec->Steps("a", WaitKind::NextFrame, 3));
  scene.DestroyImmediate(obj);
  scene.RunFrame(kFrame);
  EXPECT_FALSE(Has("a:0"));
}

}  // namespace
}  // namespace glint
