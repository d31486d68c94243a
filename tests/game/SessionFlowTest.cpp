// A run from the play press to the loss: the first play, the loss path and its timing, the one
// continue per run, the back key in every state, and credits that are saved at once.
#include <limits>

#include "SessionTestScene.h"
#include "platform/ui/UiMaterial.h"
#include "ui/screens/ContinueMenuElements.h"
#include "ui/screens/GameElements.h"
#include "platform/render/TextRenderer.h"

namespace glint {
namespace {

class SessionFlowTest : public SessionScene {
 protected:
  void Lose() { player->CheckCollision(MakeBlock(-100)); }
};

TEST_F(SessionFlowTest, FirstPressOfAFreshInstallOpensTheTutorialAndDoesNotSteer) {
  Build(/*tutorialSeen=*/false);
  EXPECT_TRUE(gc->GameOver());
  EXPECT_TRUE(Showing("PlayButton"));
  EXPECT_FALSE(player->Show());

  // The press lands on the play control and the tutorial starts when it is let go over it.
  const std::optional<Vec2> at = uiSystem.Locate("PlayButton");
  ASSERT_TRUE(at.has_value());
  Frame(true, false, *at);
  EXPECT_TRUE(gc->GameOver()) << "a press alone is not a click";
  for (int i = 0; i < 5; ++i) Frame(true, false, *at);
  EXPECT_FLOAT_EQ(HeadY(), 0);
  Frame(false, false, *at);
  EXPECT_TRUE(gc->isTutorial);
  // Seen from now on, in memory and on disk.
  EXPECT_EQ(SettingsStore::Instance().GetInt(GameController::kFirstRunTutorialKey, 0), 1);
  SettingsStore::Instance().Open(folder);
  EXPECT_EQ(SettingsStore::Instance().GetInt(GameController::kFirstRunTutorialKey, 0), 1);
  EXPECT_TRUE(Showing("TutorialStartButton"));
  EXPECT_FALSE(Showing("PlayButton"));

  // Its start control starts the run; the hiding menu's button no longer takes the pointer.
  RunSeconds(1.5f);
  Tap("TutorialStartButton");
  EXPECT_FALSE(gc->isTutorial);
  EXPECT_FALSE(gc->GameOver());
  EXPECT_TRUE(Showing("ScoreText"));
  EXPECT_TRUE(player->Show());
  EXPECT_FLOAT_EQ(HeadY(), 0);
  Frame(false);
  Frame(true, false, *at);
  EXPECT_GT(HeadY(), 0) << "the next press climbs";
}

TEST_F(SessionFlowTest, LossFreezesThenOffersContinueAfterPointEightSeconds) {
  Build();
  gc->RestartGame();
  MakeBlock(3);
  int frames = 0;
  while (!gc->GameOver() && frames++ < 100) Frame(true);
  ASSERT_TRUE(gc->GameOver()) << "the climb reaches the block";
  const float lostAt = Now();
  EXPECT_TRUE(particles->activeSelf());
  EXPECT_FALSE(player->Show());
  EXPECT_TRUE(player->IsPaused());
  ASSERT_FALSE(gc->spawnedObstacles.empty());
  for (auto* group : gc->spawnedObstacles) EXPECT_TRUE(group->PauseGame());
  // The burst wears the theme's two colours at both ends of the gradient.
  ASSERT_EQ(burst->startColor.mode, MinMaxGradient::Mode::Gradient);
  const auto& keys = burst->startColor.gradient.colorKeys();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_FLOAT_EQ(keys[0].time, 0);
  EXPECT_FLOAT_EQ(keys[1].time, 1);
  EXPECT_FLOAT_EQ(keys[0].color.r, 227 / 255.0f);

  while (Now() < lostAt + 0.78f) Frame();
  EXPECT_FALSE(Showing("ContinueButton"));
  EXPECT_TRUE(Showing("ScoreText"));
  Frames(3);
  EXPECT_TRUE(Showing("ContinueButton"));
  EXPECT_FALSE(Showing("ScoreText"));
  EXPECT_FALSE(Showing("PlayButton"));

  // A second contact during the loss changes nothing.
  player->CheckCollision(MakeBlock(-50));
  EXPECT_EQ(gc->noLosses, 0);

  RunSeconds(3.5f);
  EXPECT_FALSE(particles->activeSelf()) << "the burst holder goes off 3 s after the loss";
}

TEST_F(SessionFlowTest, OneContinuePerRunThenStraightToGameOver) {
  Build();
  gc->RestartGame();
  Frame();
  Lose();
  RunSeconds(1);
  ASSERT_TRUE(Showing("ContinueButton"));
  Tap("ContinueButton");
  EXPECT_FALSE(gc->GameOver());
  EXPECT_FALSE(Showing("ContinueButton"));
  EXPECT_TRUE(Showing("ScoreText"));
  EXPECT_TRUE(player->Show());
  EXPECT_FALSE(player->IsPaused());
  for (auto* group : gc->spawnedObstacles) EXPECT_FALSE(group->PauseGame());

  Lose();
  RunSeconds(1);
  EXPECT_FALSE(Showing("ContinueButton")) << "the second loss of a run offers no continue";
  EXPECT_TRUE(Showing("PlayButton"));
  EXPECT_TRUE(gc->GameOver());

  // A new run offers a continue again, from the menu's play button once it is in.
  RunSeconds(1);
  Tap("PlayButton");
  ASSERT_FALSE(gc->GameOver());
  EXPECT_EQ(gc->noLosses, 1);
  Lose();
  RunSeconds(1);
  EXPECT_TRUE(Showing("ContinueButton"));
}

TEST_F(SessionFlowTest, CountdownRunningOutDeclinesAndStoresTheBest) {
  Build();
  gc->RestartGame();
  Frame();
  gc->SetScore(3);
  Lose();
  RunSeconds(1);
  ASSERT_TRUE(Showing("ContinueButton"));
  RunSeconds(3.7f);  // 3.9 s of the 4 s countdown
  EXPECT_TRUE(Showing("ContinueButton"));
  RunSeconds(0.2f);
  EXPECT_FALSE(Showing("ContinueButton"));
  EXPECT_TRUE(Showing("PlayButton"));
  EXPECT_TRUE(gc->GameOver());
  EXPECT_EQ(DataManager::Instance().BestScore(), 3);
}

TEST_F(SessionFlowTest, ContinueBeforeAnyGatePutsCreatureAndRigAtTheStart) {
  Build();
  gc->RestartGame();
  Frames(20, true);  // climb; the rig follows
  ASSERT_GT(HeadY(), 3);
  ASSERT_GT(rig->position().y, kCameraAbove);
  Lose();
  RunSeconds(1);
  ui->ContinueElementsAction(true);
  EXPECT_FLOAT_EQ(HeadY(), 0);
  EXPECT_FLOAT_EQ(TailY(), 0);
  EXPECT_EQ(rig->position(), (Vec3{0, kCameraAbove, 0}));
}

TEST_F(SessionFlowTest, ContinueAfterAGatePutsCreatureAndRigAtTheGate) {
  Build();
  gc->RestartGame();
  Frame();
  GameObject* gate = scene.CreateObject("PassedGate");
  gate->SetLocalPosition({0, 40, 0});
  player->PointHit(gate);
  EXPECT_EQ(gc->Score(), 1);
  Lose();
  RunSeconds(1);
  ui->ContinueElementsAction(true);
  EXPECT_FLOAT_EQ(HeadY(), 40);
  EXPECT_FLOAT_EQ(TailY(), 40);
  EXPECT_FLOAT_EQ(rig->position().y, 40);
  EXPECT_EQ(gc->Score(), 1) << "the score survives the continue";
}

TEST_F(SessionFlowTest, BackKeyInEachState) {
  Build();
  // Menu: the back key asks the application to close.
  PressBack();
  EXPECT_TRUE(scene.input().QuitRequested());
  EXPECT_TRUE(gc->GameOver());

  // Running: pause; paused: resume, hazard first.
  gc->RestartGame();
  Frame();
  RunSeconds(2);
  PressBack();
  EXPECT_TRUE(gc->IsPaused());
  EXPECT_TRUE(player->IsPaused());
  EXPECT_TRUE(Showing("ResumeButton"));
  EXPECT_TRUE(hazard->IsPaused());
  RunSeconds(1);
  PressBack();
  EXPECT_FALSE(gc->IsPaused());
  EXPECT_FALSE(player->IsPaused());
  EXPECT_FALSE(Showing("ResumeButton"));
  EXPECT_FALSE(hazard->IsPaused());
  EXPECT_TRUE(gc->hasStartBottomHazardTimer) << "the resumed wait runs again";

  // Continue offer: the back key gives the run up without calling the controller back.
  Lose();
  RunSeconds(1);
  ASSERT_TRUE(Showing("ContinueButton"));
  PressBack();
  EXPECT_FALSE(Showing("ContinueButton"));
  EXPECT_TRUE(Showing("PlayButton"));
  EXPECT_TRUE(gc->GameOver());
  EXPECT_FALSE(player->Show());
}

TEST_F(SessionFlowTest, LosingFocusPausesARunButNotTheMenu) {
  Build();
  scene.BroadcastApplicationPause(true);
  EXPECT_FALSE(gc->IsPaused());
  EXPECT_TRUE(Showing("PlayButton"));
  gc->RestartGame();
  Frame();
  scene.BroadcastApplicationPause(true);
  EXPECT_TRUE(gc->IsPaused());
  EXPECT_TRUE(Showing("ResumeButton"));
  scene.BroadcastApplicationPause(false);
  EXPECT_TRUE(gc->IsPaused()) << "the run waits for the player to resume it";
}

TEST_F(SessionFlowTest, LosingFocusHoldsTheContinueCountdownUntilFocusReturns) {
  Build();
  gc->RestartGame();
  Frame();
  Lose();
  RunSeconds(0.8f + 1);  // the offer has been open for about 1 s
  ASSERT_TRUE(Showing("ContinueButton"));
  const float shown = ui->continueMenuElements->arcMaterial->GetVector("_Angle")[1];
  scene.BroadcastApplicationPause(true);
  RunSeconds(10);
  EXPECT_TRUE(Showing("ContinueButton")) << "the countdown ran on while the window was away";
  EXPECT_EQ(ui->continueMenuElements->arcMaterial->GetVector("_Angle")[1], shown);
  scene.BroadcastApplicationPause(false);
  RunSeconds(2.7f);
  EXPECT_TRUE(Showing("ContinueButton")) << "the time left before focus went is kept";
  RunSeconds(0.5f);
  EXPECT_FALSE(Showing("ContinueButton"));
  EXPECT_TRUE(Showing("PlayButton"));
}

TEST_F(SessionFlowTest, PauseControlAndResumeControlGoThroughTheToggle) {
  Build();
  gc->RestartGame();
  RunSeconds(1.2f);  // the display is in
  Tap("PauseButton");
  EXPECT_TRUE(gc->IsPaused());
  const float head = HeadY();
  Frames(5, true);
  EXPECT_FLOAT_EQ(HeadY(), head) << "a paused creature ignores the pointer";
  RunSeconds(0.5f);  // the pop-up is in
  Tap("ResumeButton");
  EXPECT_FALSE(gc->IsPaused());
}

TEST_F(SessionFlowTest, CreditIsSavedAtOnceAndPaidOnlyOnce) {
  Build();
  gc->RestartGame();
  Frame();
  LiftViewToNextGate();
  ASSERT_EQ(gc->spawnedCredits.size(), 1u);
  GameObject* credit = &gc->spawnedCredits[0]->gameObject();
  player->CreditHit(credit);
  EXPECT_EQ(DataManager::Instance().CreditScore(), 1);
  EXPECT_TRUE(gc->spawnedCredits.empty());
  player->CreditHit(credit);
  EXPECT_EQ(DataManager::Instance().CreditScore(), 1) << "a credit floating away pays nothing more";

  // The save file already holds the credit, even if the run is lost a moment later.
  Lose();
  DataManager::ResetInstance();
  EXPECT_EQ(DataManager::Instance().CreditScore(), 1);

  // The pick-up floats 2 units up in 0.25 s, fading, then goes back to the pool.
  EXPECT_TRUE(credit->activeSelf());
  RunSeconds(0.3f);
  EXPECT_FALSE(credit->activeSelf());
  EXPECT_EQ(gc->creditPooler->DespawnedClones().size(), 1u);
}

TEST_F(SessionFlowTest, CountersAtTheTopOfTheirRangeStayThereAndAreSavedSo) {
  constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
  DataManager::Instance().SetCreditScore(kTop);
  DataManager::Instance().SaveData();
  Build();
  gc->RestartGame();
  Frame();
  LiftViewToNextGate();
  ASSERT_EQ(gc->spawnedCredits.size(), 1u);
  player->CreditHit(&gc->spawnedCredits[0]->gameObject());
  EXPECT_EQ(DataManager::Instance().CreditScore(), kTop) << "a full balance never wraps round to a debt";

  gc->SetScore(kTop);
  GameObject* gate = scene.CreateObject("PassedGate");
  player->PointHit(gate);
  EXPECT_EQ(gc->Score(), kTop);

  DataManager::ResetInstance();
  EXPECT_EQ(DataManager::Instance().CreditScore(), kTop) << "and the save holds the full balance";
}

TEST_F(SessionFlowTest, NewRunReturnsCreditsWhosePickUpWasCutShort) {
  Build();
  gc->RestartGame();
  Frame();
  LiftViewToNextGate();
  ASSERT_EQ(gc->spawnedCredits.size(), 1u);
  GameObject* credit = &gc->spawnedCredits[0]->gameObject();
  player->CreditHit(credit);
  Lose();
  RunSeconds(0.1f);
  // Played again inside the loss's 0.8 s: the pending offer must not open over the new run.
  gc->RestartGame();
  EXPECT_FALSE(credit->activeSelf()) << "the half-faded credit went back to its pool";
  EXPECT_EQ(gc->creditPooler->SpawnedClones().size(), 0u);
  // Reused, it is opaque again.
  LiftViewToNextGate();
  Frame();
  ASSERT_EQ(gc->spawnedCredits.size(), 1u);
  EXPECT_EQ(gc->spawnedCredits[0]->renderer->color, (Color{1, 1, 1, 1}));
  RunSeconds(1);
  EXPECT_FALSE(Showing("ContinueButton"));
  EXPECT_FALSE(gc->GameOver());
}

// Everything on the play field that moves by itself, as one comparable picture.
struct FieldPose {
  std::vector<Vec3> positions;
  std::vector<Vec3> scales;
  std::vector<float> alphas;
  bool operator==(const FieldPose&) const = default;
};

TEST_F(SessionFlowTest, APauseHoldsTheWholePlayFieldAndTheResumeCarriesOn) {
  Build();
  gc->RestartGame();
  RunSeconds(1.2f);  // the display has slid in: its pause control is on the field
  Frames(30, true);  // climb: the band stretches and the rig falls behind
  Frames(2);         // released: the tail is on its way up, the rig still easing
  ASSERT_TRUE(player->PlayerActivated());
  ASSERT_LT(TailY(), HeadY());
  ASSERT_FALSE(background->AddedLavaBubbles().empty());
  auto pose = [&] {
    FieldPose p;
    for (GameObject* o : {player->headObj, player->tailObj, rig}) p.positions.push_back(o->position());
    for (GameObject* o : background->AddedBricks()) p.positions.push_back(o->position());
    for (GameObject* o : background->AddedLavaBubbles()) {
      p.positions.push_back(o->position());
      p.scales.push_back(o->localScale());
      p.alphas.push_back(o->GetComponent<SpriteRenderer>()->color.a);
    }
    return p;
  };

  Tap("PauseButton");
  ASSERT_TRUE(gc->IsPaused());
  const FieldPose paused = pose();
  RunSeconds(2.5f);
  EXPECT_TRUE(pose() == paused) << "something on the play field moved during the pause";

  // Resumed, the retraction finishes and its rest arms the lava's wait.
  Tap("ResumeButton");
  ASSERT_FALSE(gc->IsPaused());
  int frames = 0;
  while (player->PlayerActivated() && frames++ < 100) Frame();
  EXPECT_FLOAT_EQ(TailY(), HeadY());
  EXPECT_TRUE(gc->hasStartBottomHazardTimer);
  EXPECT_FALSE(pose() == paused);
}

}  // namespace
}  // namespace glint
