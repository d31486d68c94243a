// The stretching creature on its own: climb, the retraction profile, input over the UI,
// pausing mid-climb, and the band and capsule after a reset.
#include <gtest/gtest.h>

#include <vector>

#include "platform/colliders/Collider2D.h"
#include "platform/colliders/TriggerSystem.h"
#include "platform/core/Scene.h"
#include "platform/render/LineRenderer.h"
#include "player/PlayerController2D.h"
#include "scene/GameSceneParts.h"

namespace glint {
namespace {

// One call of onPlayerMoveChange. A climb step arrives with start false and its distance; coming
// to rest arrives with start true and distance 0.
struct MoveEvent {
  float distance;
  bool start;
  bool playerAction;
};

// Fixture that advances the creature by exactly one fixed step per frame, so an expected distance
// is simply speed times kS for each Step. The creature starts at height 0 with head and tail
// together.
class PlayerMotionTest : public ::testing::Test {
 protected:
  static constexpr float kS = static_cast<float>(GameClock::kFixedStep);

  void SetUp() override {
    GameObject* root = scene.CreateObject("Root");
    root->SetActive(false);
    player = BuildPlayer(scene, root, {0, 0, 0});
    player->SetBodyTexture(nullptr);
    root->SetActive(true);
    movedSub = player->onPlayerMoveChange.Add([this](float d, bool s, bool p) { events.push_back({d, s, p}); });
  }
  void Step(bool held) {
    scene.input().BeginFrame(held, {10, 10}, false, {1080, 1920});
    scene.RunFrame(GameClock::kFixedStep);
  }
  float Head() const { return player->headObj->position().y; }
  float Tail() const { return player->tailObj->position().y; }
  // Counts the reports flagged start, which are the ones raised when the creature comes to rest.
  int RestEvents() const {
    int n = 0;
    for (auto& e : events) n += e.start ? 1 : 0;
    return n;
  }

  Scene scene;
  TriggerSystem triggers{scene};
  PlayerController2D* player = nullptr;
  std::vector<MoveEvent> events;
  Subscription movedSub;
};

TEST_F(PlayerMotionTest, HoldClimbsAtFourteenUnitsPerSecondAndRaisesMoveEvents) {
  for (int i = 0; i < 10; ++i) Step(true);
  EXPECT_NEAR(Head(), 10 * 14 * kS, 1e-4);
  EXPECT_FLOAT_EQ(Tail(), 0);
  EXPECT_TRUE(player->PlayerActivated());
  ASSERT_EQ(events.size(), 10u);
  EXPECT_NEAR(events[0].distance, 14 * kS, 1e-6);
  EXPECT_FALSE(events[0].start);
  EXPECT_TRUE(events[0].playerAction);
}

TEST_F(PlayerMotionTest, RetractionGrowsByThreeEachStepEndsShortAndRestsOneStepLater) {
  for (int i = 0; i < 20; ++i) Step(true);
  const float head = Head();  // 5.6 units of band
  std::vector<float> steps;
  float tail = Tail();
  // With 5.6 units to close and steps of 0.2, 0.26, 0.32 and so on, eleven full steps cover 5.5
  // units and the twelfth has only about 0.1 left.
  while (Tail() < head) {
    Step(false);
    steps.push_back(Tail() - tail);
    tail = Tail();
    // Ends the test if the tail stalls, which would otherwise keep this loop running forever.
    ASSERT_LT(steps.size(), 100u);
  }
  ASSERT_GE(steps.size(), 3u);
  for (std::size_t i = 0; i + 1 < steps.size(); ++i)
    EXPECT_NEAR(steps[i], kS * (10 + 3 * static_cast<float>(i)), 1e-4) << "step " << i;
  // The length the last step would have had uncut: for twelve steps, 0.02 * (10 + 3 * 11) = 0.86.
  const float full = kS * (10 + 3 * static_cast<float>(steps.size() - 1));
  EXPECT_LT(steps.back(), full + 1e-5f) << "the last step is cut to land on the head";
  EXPECT_FLOAT_EQ(Tail(), head);
  EXPECT_EQ(RestEvents(), 0) << "the tail has just arrived";
  EXPECT_TRUE(player->PlayerActivated());
  // Arrival and rest are separate steps: the creature still counts as activated when the tail
  // lands, and the next step without a press raises the rest event.
  Step(false);
  EXPECT_EQ(RestEvents(), 1);
  EXPECT_FALSE(player->PlayerActivated());
  EXPECT_EQ(events.back().distance, 0);
  EXPECT_TRUE(events.back().playerAction);
}

TEST_F(PlayerMotionTest, PressOverTheUiFreezesClimbAndRetraction) {
  for (int i = 0; i < 10; ++i) Step(true);
  // Two released steps move the tail 0.46 of the 2.8 units, so the creature is still stretched and
  // both a climb and a retraction could show.
  Step(false);
  Step(false);
  const float head = Head(), tail = Tail();
  ASSERT_LT(tail, head);
  bool overUi = true;
  // The flag is captured by reference, so the test can lift the UI away later while the press goes
  // on.
  scene.input().SetUiHitTest([&](Vec2) { return overUi; });
  for (int i = 0; i < 5; ++i) Step(true);
  EXPECT_FLOAT_EQ(Head(), head);
  EXPECT_FLOAT_EQ(Tail(), tail) << "not even the tail moves";
  overUi = false;
  // The button was never released, so a press that began over the UI does climb once the UI no
  // longer covers it.
  Step(true);
  EXPECT_GT(Head(), head);
  EXPECT_FLOAT_EQ(Tail(), tail);
}

TEST_F(PlayerMotionTest, PressMidRetractionClimbsAtOnceAndResetsTheTailSpeed) {
  for (int i = 0; i < 20; ++i) Step(true);
  for (int i = 0; i < 3; ++i) Step(false);
  // The speed grows after each step has used it: the three steps ran at 10, 13 and 16, leaving 19
  // for a fourth.
  EXPECT_FLOAT_EQ(player->retractSpeed, 10 + 3 * 3);
  const float tail = Tail(), head = Head();
  Step(true);
  EXPECT_NEAR(Head(), head + 14 * kS, 1e-4);
  EXPECT_FLOAT_EQ(Tail(), tail);
  EXPECT_FLOAT_EQ(player->retractSpeed, 10);
  Step(false);
  // The tail restarts at 0.2 units per step; without the reset this step would have been 0.38.
  EXPECT_NEAR(Tail(), tail + 10 * kS, 1e-4);
}

TEST_F(PlayerMotionTest, StopPlayerMidClimbLetsTheTailCatchUpWithoutARestEvent) {
  for (int i = 0; i < 10; ++i) Step(true);
  player->StopPlayer();
  const float head = Head();
  // The button stays held to show that a stopped creature ignores it. Forty steps leave ample
  // time, as the retraction profile above closes 2.8 units in eight.
  for (int i = 0; i < 40; ++i) Step(true);
  EXPECT_FLOAT_EQ(Head(), head);
  EXPECT_FLOAT_EQ(Tail(), head);
  EXPECT_FALSE(player->PlayerActivated());
  EXPECT_EQ(RestEvents(), 0);
}

TEST_F(PlayerMotionTest, SetPositionLeavesAZeroLengthCreatureWithABandWideCapsule) {
  for (int i = 0; i < 10; ++i) Step(true);
  player->SetPosition({0, 7, 0});
  EXPECT_FALSE(player->PlayerActivated());
  EXPECT_FLOAT_EQ(Head(), 7);
  EXPECT_FLOAT_EQ(Tail(), 7);
  const float band = player->lineRenderer->widthMultiplier;
  // The capsule is as long as the creature plus one band width, so at length zero just the width
  // remains.
  EXPECT_FLOAT_EQ(player->capsuleCollider2D->size.y, band);
  EXPECT_FLOAT_EQ(player->capsuleCollider2D->offset.y, 0);
}

TEST_F(PlayerMotionTest, BandAndCapsuleSpanTheCreature) {
  // Half of this height is added to the band at each end, plus 0.05: with the head at 2.8 and the
  // tail at 0, the band runs from -0.55 to 3.35. The capsule takes no part in it.
  player->bodyHeight = 1;
  for (int i = 0; i < 10; ++i) Step(true);
  const float d = Head() - Tail();
  const float band = player->lineRenderer->widthMultiplier;
  // The offset is negative because the middle of the creature lies below its head, at -1.4 for a
  // length of 2.8.
  EXPECT_NEAR(player->capsuleCollider2D->offset.y, -d / 2, 1e-5);
  EXPECT_NEAR(player->capsuleCollider2D->size.y, d + band, 1e-5);
  EXPECT_FLOAT_EQ(player->capsuleCollider2D->size.x, band) << "the width never changes";
  EXPECT_NEAR(player->lineRenderer->GetPosition(1).y, Head() + 0.5f + 0.05f, 1e-5);
  EXPECT_NEAR(player->lineRenderer->GetPosition(0).y, Tail() - 0.5f - 0.05f, 1e-5);
}

TEST_F(PlayerMotionTest, ShowHidesEveryVisiblePart) {
  player->SetShow(false);
  EXPECT_FALSE(player->Show());
  EXPECT_FALSE(player->tailObj->activeSelf());
  EXPECT_FALSE(player->headContainer->activeSelf());
  EXPECT_FALSE(player->lineRenderer->enabled());
  EXPECT_TRUE(player->headObj->activeSelf()) << "the head keeps carrying the controller";
  player->SetShow(true);
  EXPECT_TRUE(player->Show());
}

}  // namespace
}  // namespace glint
