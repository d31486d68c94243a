// The feedback of play's moments, through the real scene: a gate flashes and punches the score,
// a credit sparkles, a loss bursts and (unless less motion was asked for) shakes the picture,
// flashes the screen and vibrates; none of it moves what the game reads or draws from the
// game's generator; and a game over that beats the stored best is traced and tagged, exactly
// then.
#include <fstream>
#include <sstream>

#include "SessionTestScene.h"
#include "platform/core/Application.h"
#include "platform/core/Trace.h"
#include "platform/render/RenderSystem.h"
#include "session/CameraShake.h"
#include "session/FeedbackSettings.h"
#include "session/GateFlash.h"
#include "session/PlayFeedback.h"
#include "session/SparkBurst.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/screens/MainMenuElements.h"
#include "ui/widgets/CountPulse.h"
#include "ui/widgets/NewBestTag.h"
#include "ui/widgets/ScorePunch.h"
#include "ui/widgets/ScreenFlash.h"

namespace glint {
namespace {

class FeedbackTest : public SessionScene {
 protected:
  void BuildWithFeedback() {
    Build();
    fb = gc->feedback;
    ASSERT_NE(fb, nullptr);
    ASSERT_TRUE(fb->gateFlash && fb->gateBurstLeft && fb->gateBurstRight && fb->creditSparkle && fb->lossBurst &&
                fb->shake && fb->screenFlash && fb->scorePunch);
  }
  /// A run under way with the heads-up display in (it comes in half a second after play).
  void StartRun() {
    gc->RestartGame();
    RunSeconds(0.6f);
  }
  void PassGate(float y) {
    GameObject* gate = scene.CreateObject("PassedGate");
    gate->SetLocalPosition({0, y, 0});
    player->PointHit(gate);
  }
  void Lose() {
    GameObject* spike = scene.CreateObject("Spike");
    spike->SetLayer(PlayerController2D::LAYER_OBSTACLE);
    player->CheckCollision(spike);
  }
  PlayFeedback* fb = nullptr;
};

TEST_F(FeedbackTest, AGateFlashesItsLineBurstsAtItsEndsAndPunchesTheScore) {
  BuildWithFeedback();
  StartRun();
  PassGate(12);
  EXPECT_TRUE(fb->gateFlash->isPlaying());
  EXPECT_TRUE(fb->gateBurstLeft->isPlaying());
  EXPECT_TRUE(fb->gateBurstRight->isPlaying());
  Frames(3);
  EXPECT_GT(fb->scorePunch->currentScale(), 1.1f) << "the score scales up";
  EXPECT_TRUE(fb->scorePunch->isRising());
  EXPECT_TRUE(Showing("PlusOne"));
  // Back to rest within a moment: the score at its own size, the "+1" gone, the effects off.
  RunSeconds(0.8f);
  EXPECT_FLOAT_EQ(fb->scorePunch->currentScale(), 1);
  EXPECT_FALSE(fb->scorePunch->isRising());
  EXPECT_FALSE(Showing("PlusOne"));
  EXPECT_FALSE(fb->gateFlash->isPlaying());
  EXPECT_FALSE(fb->gateBurstLeft->isPlaying());
  EXPECT_FALSE(fb->gateBurstRight->enabled()) << "an idle burst is not even drawn";
}

TEST_F(FeedbackTest, ATutorialGateFlashesButCountsNoPointSoNothingPunches) {
  BuildWithFeedback();
  gc->StartTutorial(false);
  Frame();
  PassGate(5);
  EXPECT_TRUE(fb->gateFlash->isPlaying());
  EXPECT_FALSE(fb->scorePunch->isRising());
  EXPECT_EQ(gc->Score(), 0);
}

TEST_F(FeedbackTest, ACreditSparklesWhereItLay) {
  BuildWithFeedback();
  StartRun();
  LiftViewToNextGate();
  ASSERT_EQ(gc->spawnedCredits.size(), 1u);
  player->CreditHit(&gc->spawnedCredits[0]->gameObject());
  EXPECT_TRUE(fb->creditSparkle->isPlaying());
  EXPECT_GT(fb->creditSparkle->liveSparks(), 0);
  RunSeconds(0.7f);
  EXPECT_FALSE(fb->creditSparkle->isPlaying());
}

TEST_F(FeedbackTest, TheMenusCreditCountPulsesWhenItComesBackChanged) {
  BuildWithFeedback();
  auto* pulse = ui->mainMenuElements->creditsContainer->gameObject().GetComponent<CountPulse>();
  ASSERT_NE(pulse, nullptr);
  auto pulsesWithin = [&](float seconds) {
    bool pulsed = false;
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
      Frame();
      pulsed = pulsed || pulse->isPulsing();
    }
    return pulsed;
  };
  EXPECT_FALSE(pulsesWithin(2)) << "the first show only notes the count";
  StartRun();
  RunSeconds(1);  // the menu has left
  ASSERT_FALSE(ui->mainMenuElements->gameObject().activeSelf());
  LiftViewToNextGate();
  ASSERT_EQ(gc->spawnedCredits.size(), 1u);
  player->CreditHit(&gc->spawnedCredits[0]->gameObject());
  Lose();
  RunSeconds(1);
  ui->ContinueElementsAction(false);
  EXPECT_TRUE(pulsesWithin(2.5f)) << "a run's credit shows as the count swells";
  EXPECT_FLOAT_EQ(ui->mainMenuElements->creditsText->gameObject().localScale().x, 1) << "and settles";
  // Back on the menu again with the same count: no pulse.
  ui->OpenShop();
  RunSeconds(1.5f);
  PressBack();
  EXPECT_FALSE(pulsesWithin(2.5f));
}

struct MotionCase {
  const char* name;
  bool reduceMotion;
};
void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.name; }

class LossMotionTest : public FeedbackTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(LossMotionTest, ALossBurstsAlwaysAndShakesFlashesAndVibratesOnlyWithFullMotion) {
  const MotionCase& c = GetParam();
  FeedbackSettings::SetReduceMotion(c.reduceMotion);
  BuildWithFeedback();
  StartRun();
  const int vibrationsBefore = Application::vibrationsAsked();
  Lose();
  EXPECT_TRUE(fb->lossBurst->isPlaying()) << "the burst is not motion of the view: it always plays";
  EXPECT_EQ(fb->shake->isShaking(), !c.reduceMotion);
  EXPECT_EQ(fb->screenFlash->isFlashing(), !c.reduceMotion);
  EXPECT_EQ(Application::vibrationsAsked() - vibrationsBefore, c.reduceMotion ? 0 : 1);
  Frames(2);
  if (c.reduceMotion) {
    EXPECT_EQ(camera->drawShift(), (Vec2{0, 0}));
    EXPECT_FALSE(Showing("LossFlash"));
  } else {
    EXPECT_GT(camera->drawShift().Length(), 0);
    EXPECT_GT(fb->screenFlash->currentAlpha(), 0);
  }
  // All over within half a second: the picture is back in place.
  RunSeconds(0.5f);
  EXPECT_FALSE(fb->shake->isShaking());
  EXPECT_EQ(camera->drawShift(), (Vec2{0, 0}));
  EXPECT_FALSE(fb->screenFlash->isFlashing());
  EXPECT_FALSE(Showing("LossFlash"));
}

INSTANTIATE_TEST_SUITE_P(Motion, LossMotionTest,
                         ::testing::Values(MotionCase{"FullMotion", false}, MotionCase{"ReducedMotion", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeedbackTest, TheShakeMovesThePictureAndNothingThatPlayReads) {
  BuildWithFeedback();
  StartRun();  // the creature at rest: nothing moves the rig but the follow, which has caught up
  const Vec3 rigAt = rig->position();
  const Vec3 topRightAt = topRight->position(), bottomLeftAt = bottomLeft->position();
  const Vec3 viewCorner = camera->ViewportToWorldPoint({1, 1, 0});
  const Affine still = RenderSystem::WorldToScreen(*camera, kScreen);
  Lose();
  bool moved = false;
  for (int i = 0; i < 10; ++i) {
    Frame();
    EXPECT_EQ(rig->position(), rigAt);
    EXPECT_EQ(topRight->position(), topRightAt);
    EXPECT_EQ(bottomLeft->position(), bottomLeftAt);
    EXPECT_EQ(camera->ViewportToWorldPoint({1, 1, 0}), viewCorner) << "the pointer and the view's corners stay";
    const Affine drawn = RenderSystem::WorldToScreen(*camera, kScreen);
    moved = moved || drawn.tx != still.tx || drawn.ty != still.ty;
  }
  EXPECT_TRUE(moved) << "the drawn picture shook";
  // A few hundredths of the view at most.
  EXPECT_LE(std::fabs(camera->drawShift().x), 0.03f * 2 * camera->orthographicSize);
}

TEST_F(FeedbackTest, NoEffectDrawsFromTheGamesGenerator) {
  BuildWithFeedback();
  StartRun();
  Random::Seed(99);
  const std::uint32_t expected = Random::Next();
  Random::Seed(99);
  const Color colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}};
  fb->GatePassed(10, -9, 9, true);
  fb->CreditPicked({0, 10});
  fb->Lost({0, 10}, colors);
  for (SparkBurst* burst : {fb->gateBurstLeft, fb->gateBurstRight, fb->creditSparkle, fb->lossBurst}) {
    burst->Update();
  }
  fb->shake->Update();
  fb->screenFlash->Update();
  EXPECT_EQ(Random::Next(), expected) << "a replay's draws must not depend on what was shown";
}

TEST_F(FeedbackTest, ANewRunStartsWithEveryEffectOff) {
  BuildWithFeedback();
  StartRun();
  PassGate(12);
  Lose();
  Frame();
  ASSERT_TRUE(fb->shake->isShaking());
  gc->RestartGame();
  EXPECT_FALSE(fb->shake->isShaking());
  EXPECT_EQ(camera->drawShift(), (Vec2{0, 0}));
  EXPECT_FALSE(fb->lossBurst->isPlaying());
  EXPECT_FALSE(fb->gateFlash->isPlaying());
  EXPECT_FALSE(fb->screenFlash->isFlashing());
}

// ---- the new best ----

enum class EndBy { Countdown, BackKey, SecondLoss, Quit };

struct BestCase {
  const char* name;
  int storedBest;
  int score;
  EndBy end;
  bool newBest;
};
void PrintTo(const BestCase& c, std::ostream* os) { *os << c.name; }

class NewBestTest : public FeedbackTest, public ::testing::WithParamInterface<BestCase> {
 protected:
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

TEST_P(NewBestTest, TracedAndTaggedExactlyWhenAGameOverBeatsTheStoredBest) {
  const BestCase& c = GetParam();
  DataManager::Instance().SetBestScore(c.storedBest);
  DataManager::Instance().SaveData();
  std::string error;
  ASSERT_TRUE(Trace::Instance().Open(folder + "/trace.jsonl", error)) << error;
  BuildWithFeedback();
  ASSERT_NE(ui->newBestTag, nullptr);
  StartRun();
  gc->SetScore(c.score);
  Lose();
  RunSeconds(1);
  ASSERT_TRUE(Showing("ContinueButton"));
  switch (c.end) {
    case EndBy::Countdown:
      ui->ContinueElementsAction(false);
      break;
    case EndBy::BackKey:
      PressBack();
      break;
    case EndBy::SecondLoss:
      ui->ContinueElementsAction(true);
      RunSeconds(0.5f);
      Lose();
      RunSeconds(1);
      break;
    case EndBy::Quit:
      scene.BroadcastApplicationQuit();
      break;
  }
  RunSeconds(2.5f);
  EXPECT_EQ(ui->newBestTag->isShowing(), c.newBest);
  if (c.newBest) {
    EXPECT_NEAR(ui->newBestTag->currentScale(), 1, 0.06f) << "popped and breathing";
  }
  const std::string trace = ReadTrace();
  const std::string line = "\"event\": \"new_best\", \"score\": " + std::to_string(c.score) +
                           ", \"previous\": " + std::to_string(c.storedBest) + "}";
  EXPECT_EQ(Count(trace, "\"new_best\""), c.newBest ? 1 : 0) << trace;
  if (c.newBest) {
    ASSERT_NE(trace.find(line), std::string::npos) << trace;
    EXPECT_LT(trace.find(line), trace.find("\"game_over\"")) << "marked just before its game over";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, NewBestTest,
    ::testing::Values(BestCase{"NothingScoredOnAFreshRecord", 0, 0, EndBy::Countdown, false},
                      BestCase{"AFirstScore", 0, 3, EndBy::Countdown, true},
                      BestCase{"AboveTheStoredBest", 4, 6, EndBy::Countdown, true},
                      BestCase{"EqualToTheStoredBest", 5, 5, EndBy::Countdown, false},
                      BestCase{"BelowTheStoredBest", 5, 2, EndBy::Countdown, false},
                      BestCase{"OfferDeclinedWithTheBackKey", 1, 2, EndBy::BackKey, true},
                      BestCase{"SecondLossAfterAContinue", 1, 3, EndBy::SecondLoss, true},
                      BestCase{"GameClosedOnTheOffer", 1, 3, EndBy::Quit, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewBestTest, TheMenuShownAgainAfterTheShopIsNoNewBest) {
  std::string error;
  ASSERT_TRUE(Trace::Instance().Open(folder + "/trace.jsonl", error)) << error;
  BuildWithFeedback();
  StartRun();
  gc->SetScore(4);
  Lose();
  RunSeconds(1);
  ui->ContinueElementsAction(false);
  RunSeconds(2.5f);
  ASSERT_TRUE(ui->newBestTag->isShowing());
  ui->OpenShop();
  RunSeconds(1.5f);
  PressBack();  // the shop gives way to the menu again
  RunSeconds(2.5f);
  EXPECT_TRUE(Showing("PlayButton"));
  EXPECT_FALSE(ui->newBestTag->isShowing()) << "the tag was that game over's";
  EXPECT_EQ(Count(ReadTrace(), "\"new_best\""), 1);
}

}  // namespace
}  // namespace glint
