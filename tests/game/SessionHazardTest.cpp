// The rising hazard's wait: armed at rest, cancelled by climbing, paused and resumed with
// what was left of it, and switched off once it drops out of view.
#include "SessionTestScene.h"

namespace glint {
namespace {

class SessionHazardTest : public SessionScene {
 protected:
  bool HazardUp() { return hazard->gameObject().activeSelf(); }
  /// Runs frames until the hazard shows or `limit` seconds pass; returns the seconds taken.
  float SecondsUntilHazard(float limit) {
    const float start = Now();
    while (!HazardUp() && Now() - start < limit) Frame();
    return Now() - start;
  }
};

TEST_F(SessionHazardTest, RunStartArmsAFullWaitThenTheHazardRisesFromTheBottomEdge) {
  Build();
  gc->RestartGame();
  EXPECT_TRUE(gc->hasStartBottomHazardTimer);
  EXPECT_FALSE(HazardUp());
  EXPECT_NEAR(SecondsUntilHazard(20), 15, 0.05f);
  const float bottom = bottomLeft->position().y;
  EXPECT_NEAR(hazard->gameObject().position().y, bottom, 0.05f);
  RunSeconds(1);
  EXPECT_NEAR(hazard->gameObject().position().y, bottom + 2, 0.1f) << "2 units per second";
}

TEST_F(SessionHazardTest, ClimbingCancelsTheWaitAndComingToRestStartsAFullOne) {
  Build();
  gc->RestartGame();
  RunSeconds(10);
  Frame(true);
  EXPECT_FALSE(gc->hasStartBottomHazardTimer);
  while (player->PlayerActivated()) Frame();
  EXPECT_TRUE(gc->hasStartBottomHazardTimer) << "the rest event arms a new wait";
  EXPECT_NEAR(SecondsUntilHazard(20), 15, 0.05f);
}

TEST_F(SessionHazardTest, PausingTenSecondsIntoAWaitLeavesFiveAfterTheResume) {
  Build();
  gc->RestartGame();
  RunSeconds(10);
  gc->PauseGame();
  RunSeconds(6);  // the pause itself does not count
  EXPECT_FALSE(HazardUp());
  gc->ToggleGame();
  EXPECT_NEAR(gc->bottomHazardWaitTime, 5, 0.03f);
  EXPECT_NEAR(SecondsUntilHazard(10), 5, 0.05f);
}

TEST_F(SessionHazardTest, PausedRisingHazardHoldsAndRisesOnFromTheSameHeight) {
  Build();
  gc->RestartGame();
  SecondsUntilHazard(20);
  RunSeconds(1);
  gc->PauseGame();
  const float held = hazard->gameObject().position().y;
  RunSeconds(2);
  EXPECT_FLOAT_EQ(hazard->gameObject().position().y, held);
  PressBack();
  EXPECT_TRUE(HazardUp());
  RunSeconds(0.5f);
  EXPECT_NEAR(hazard->gameObject().position().y, held + 1, 0.1f);
}

TEST_F(SessionHazardTest, ClimbingDoesNotRemoveARisingHazardButOutrunningItSwitchesItOff) {
  Build();
  gc->RestartGame();
  SecondsUntilHazard(20);
  Frame(true);
  EXPECT_TRUE(HazardUp()) << "moving does not call off a hazard already rising";
  // Climb away at 14 units per second: the view leaves the 2-units-per-second hazard behind.
  int frames = 0;
  while (HazardUp() && frames++ < 400) Frame(true);
  EXPECT_FALSE(HazardUp());
  EXPECT_FALSE(gc->hasStartBottomHazardTimer);
  EXPECT_LT(hazard->gameObject().position().y, bottomLeft->position().y - 0.05f + 0.5f);
}

TEST_F(SessionHazardTest, LossFreezesTheHazardAndContinueArmsAFreshWait) {
  Build();
  gc->RestartGame();
  SecondsUntilHazard(20);
  player->CheckCollision(&hazard->gameObject());
  EXPECT_TRUE(hazard->IsPaused());
  EXPECT_FALSE(gc->hasStartBottomHazardTimer);
  RunSeconds(1);
  ui->ContinueElementsAction(true);
  EXPECT_FALSE(HazardUp());
  EXPECT_TRUE(gc->hasStartBottomHazardTimer);
  EXPECT_NEAR(SecondsUntilHazard(20), 15, 0.05f);
}

TEST_F(SessionHazardTest, PauseControlTappedJustAfterALossStartsNoLavaOnTheMenuOrInTheNextRun) {
  Build();
  gc->RestartGame();
  RunSeconds(2);
  player->CheckCollision(scene.CreateObject("Spike"));
  RunSeconds(0.2f);
  // The HUD's pause control is still on screen for 0.8 s after the loss.
  ASSERT_TRUE(Showing("PauseButton"));
  Tap("PauseButton");
  EXPECT_FALSE(gc->hasStartBottomHazardTimer);
  EXPECT_FALSE(gc->IsPaused());

  // The offer runs out and the game-over menu waits longer than a full hazard wait.
  RunSeconds(20);
  ASSERT_TRUE(Showing("PlayButton"));
  EXPECT_FALSE(HazardUp()) << "no lava rises on the game-over menu";

  Tap("PlayButton");
  ASSERT_FALSE(gc->GameOver());
  EXPECT_FALSE(HazardUp());
  EXPECT_TRUE(player->Show());
  EXPECT_NEAR(SecondsUntilHazard(20), 15, 0.05f) << "the new run starts a full wait of its own";
}

// Whatever state the lava was left in (risen, frozen by a pause and a loss, a cycle marked
// under way), the next run (false) or the continue (true) begins with it hidden and a fresh
// 15 s wait.
class SessionHazardRestartTest : public SessionHazardTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SessionHazardRestartTest, BeginsFromHiddenLavaAndAFullWait) {
  const bool viaContinue = GetParam();
  Build();
  gc->RestartGame();
  SecondsUntilHazard(20);
  ASSERT_TRUE(HazardUp());
  gc->PauseGame();
  player->CheckCollision(&hazard->gameObject());
  // A cycle left marked under way (as a stray resume after a loss used to leave it).
  gc->hasStartBottomHazardTimer = true;
  RunSeconds(1);
  if (viaContinue) {
    ui->ContinueElementsAction(true);
  } else {
    ui->ContinueElementsAction(false);
    gc->RestartGame();
  }
  ASSERT_FALSE(gc->GameOver());
  EXPECT_FALSE(HazardUp());
  EXPECT_TRUE(gc->hasStartBottomHazardTimer);
  EXPECT_NEAR(SecondsUntilHazard(20), 15, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(NewRunOrContinue, SessionHazardRestartTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Continue" : "NewRun"; });

}  // namespace
}  // namespace glint
