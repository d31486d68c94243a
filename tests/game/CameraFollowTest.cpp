// The camera rig follows the creature upward only, with exponential smoothing; the credit
// pick-up animation floats, fades and ends exactly once.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "session/AnimUtils.h"
#include "session/ObjectFollow.h"

namespace glint {
namespace {

// Two fixtures drive a follow rig and a pick-up animation frame by frame through a real scene and
// compare the positions and colours that result. The rig's tests start from a settled state: SetUp
// wires target and rig under an inactive root, activates it and runs one frame, in which the rig
// takes its sideways offset from the target. The pick-up tests start the animation as a coroutine
// and sample the sprite between frames, counting how often the end action runs.
struct CameraFollowTest : ::testing::Test {
  void SetUp() override {
    GameObject* root = scene.CreateObject("Root");
    root->SetActive(false);
    target = scene.CreateObject("Target", root);
    GameObject* rig = scene.CreateObject("Rig", root);
    // With the target at height 0 and a top offset of 10, the rig already stands at its goal, so
    // the first frame leaves its height alone. The x of 1 is the offset it should keep.
    rig->SetLocalPosition({1, 10, 0});
    follow = rig->AddComponent<ObjectFollow>();
    follow->target = target;
    follow->topOffset = 10;
    root->SetActive(true);
    Step();
  }
  void Step() { scene.RunFrame(GameClock::kFixedStep); }
  float RigY() const { return follow->gameObject().position().y; }

  Scene scene;
  GameObject* target = nullptr;
  ObjectFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, EachStepCoversSmoothingTimesStepOfTheRemainingDistance) {
  // The goal becomes 10 + 10 = 20, leaving 10 to cover. If the fraction were 0.1, the heights
  // would run 10, 11, 11.9: the second step takes its share of the 9 that remain.
  target->SetPosition({0, 10, 0});
  Step();
  const float fraction = 5 * static_cast<float>(GameClock::kFixedStep);
  EXPECT_NEAR(RigY(), 10 + 10 * fraction, 1e-4);
  EXPECT_NEAR(follow->gameObject().position().x, 1, 1e-6) << "the target's x plus the first frame's offset";
  Step();
  EXPECT_NEAR(RigY(), 10 + 10 * fraction + 10 * (1 - fraction) * fraction, 1e-4);
}

TEST_F(CameraFollowTest, RigNeverMovesDown) {
  target->SetPosition({0, 10, 0});
  for (int i = 0; i < 5; ++i) Step();
  const float y = RigY();
  // Puts the goal at -20, far below the rig, so following downward would show within the first
  // step.
  target->SetPosition({0, -30, 0});
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_FLOAT_EQ(RigY(), y);
}

struct PickUpTest : ::testing::Test {
  void SetUp() override {
    anim = scene.CreateObject("Anim")->AddComponent<AnimUtils>();
    GameObject* o = scene.CreateObject("Credit");
    renderer = o->AddComponent<SpriteRenderer>();
    renderer->color = {1, 0.5f, 0.5f, 1};
  }
  Scene scene;
  AnimUtils* anim = nullptr;
  SpriteRenderer* renderer = nullptr;
};

TEST_F(PickUpTest, EndsExactlyAtTheEndPointWithOneEndAction) {
  int ends = 0;
  const Vec3 from{0, 5, 0}, to{0, 7, 0};
  // The action captures a local by reference, so the coroutine must finish or be stopped before
  // the test returns.
  anim->StartCoroutine(anim->AnimatePickUpCoroutine(renderer, from, to, [&] { ++ends; }, 0.25f));
  float lowestAlpha = 1;
  // 30 frames of 1/60 s make 0.5 s, twice the duration, which leaves time for a second end action
  // to show up.
  for (int i = 0; i < 30; ++i) {
    scene.RunFrame(1.0 / 60);
    lowestAlpha = std::min(lowestAlpha, renderer->color.a);
  }
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(renderer->gameObject().position(), to);
  EXPECT_GE(lowestAlpha, 0.1f - 1e-6f);
  EXPECT_LT(lowestAlpha, 0.3f);
  EXPECT_FLOAT_EQ(renderer->color.g, 0.5f) << "only the alpha fades";
}

TEST_F(PickUpTest, StoppingLeavesTheObjectWhereItIsWithoutTheEndAction) {
  int ends = 0;
  anim->StartCoroutine(anim->AnimatePickUpCoroutine(renderer, {0, 0, 0}, {0, 2, 0}, [&] { ++ends; }, 0.25f));
  // About 0.1 s of the 0.25 s: the object has moved but has not arrived.
  for (int i = 0; i < 6; ++i) scene.RunFrame(1.0 / 60);
  const Vec3 at = renderer->gameObject().position();
  EXPECT_GT(at.y, 0);
  anim->StopAllCoroutines();
  for (int i = 0; i < 30; ++i) scene.RunFrame(1.0 / 60);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(renderer->gameObject().position(), at);
}

}  // namespace
}  // namespace glint
