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

}  // namespace
}  // namespace glint
