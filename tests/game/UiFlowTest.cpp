// The screen flow through the real screens of the game scene: the continue decision, the
// backdrop, delayed shows cancelled by a hide, the countdown's arc, the back key's order, the
// shop's free credits, the menu's arc of buttons and its score blocks.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "SessionTestScene.h"
#include "audio/AudioManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RingSectorMesh.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiMaterial.h"
#include "themes/ThemesMenuElements.h"
#include "ui/UiServices.h"
#include "ui/screens/ContinueMenuElements.h"
#include "ui/screens/GameElements.h"
#include "ui/screens/MainMenuElements.h"
#include "ui/screens/PauseMenuElements.h"

namespace glint {
namespace {

/// Services that record what the UI asked and answer as told.
class FakeServices : public UiServices {
 public:
  void ReportScore(int score) override { reported.push_back(score); }
  bool ShowVideoAds() override { return videoStarts; }
  void SetVideoAdEventListener(std::function<void(bool)> l) override { listener = std::move(l); }
  void RemoveVideoAdEventListener() override { listener = nullptr; }
  void TryShowLeaderboard() override { ++leaderboards; }
  void LogShareEvent() override { ++shares; }
  std::vector<int> reported;
  bool videoStarts = true;
  std::function<void(bool)> listener;
  int leaderboards = 0;
  int shares = 0;
};

class UiFlowTest : public SessionScene {
 protected:
  void Lose() { player->CheckCollision(scene.CreateObject("Spike")); }
  // From the menu into a run, lost, with the offer fully in.
  void ToTheOffer() {
    gc->RestartGame();
    RunSeconds(1.5f);
    Lose();
    RunSeconds(0.8f + 0.5f);
    ASSERT_TRUE(ui->IsContinueShowing());
  }
  /// Counts the continues the offer hands on (in `continues_`), passing each on as before.
  void CountContinues() {
    auto original = ui->continueAction;
    ui->continueAction = [this, original](bool c) {
      ++continues_;
      original(c);
    };
  }
  float BackdropAlpha() const { return ui->bgImage->color().a; }
  bool BackdropOn() const { return ui->bgImage->gameObject().activeSelf(); }
  Vec4 Angle() const { return ui->continueMenuElements->arcMaterial->GetVector("_Angle"); }

  int continues_ = 0;
};

TEST_F(UiFlowTest, ASecondContinueTapWhileTheOfferSlidesOutDoesNothing) {
  Build();
  CountContinues();
  ToTheOffer();
  ui->continueMenuElements->ContinueClicked();
  Frame();
  ui->continueMenuElements->ContinueClicked();  // the offer is still on screen, sliding out
  EXPECT_TRUE(ui->continueMenuElements->gameObject().activeSelf()) << "still sliding out";
  RunSeconds(0.5f);
  EXPECT_EQ(continues_, 1);
  EXPECT_FALSE(ui->continueMenuElements->gameObject().activeSelf());
  EXPECT_FALSE(gc->GameOver());
}

// A second tap where Continue or Resume was, while its pop-up slides out, reaches neither the
// control (no second continue, no pause again) nor the play field (the creature stays put).
TEST_F(UiFlowTest, ASecondTapOnALeavingPopUpReachesNeitherItsControlNorThePlayField) {
  Build();
  CountContinues();
  struct Case {
    const char* control;
    const char* popUp;
  } cases[] = {{"ContinueButton", "ContinueMenu"}, {"ResumeButton", "PauseMenu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    if (c.popUp == std::string("ContinueMenu")) {
      ToTheOffer();
    } else {
      RunSeconds(1);
      Tap("PauseButton");
      RunSeconds(0.5f);
      ASSERT_TRUE(ui->IsPauseShowing());
    }
    const std::optional<Vec2> at = uiSystem.Locate(c.control);
    ASSERT_TRUE(at.has_value());
    Tap(c.control);
    ASSERT_FALSE(gc->GameOver());
    ASSERT_FALSE(gc->IsPaused());
    Frames(6);
    ASSERT_TRUE(FindAny(c.popUp)->activeSelf()) << "still sliding out";
    const float head = HeadY();
    Frame(true, false, *at);  // the second tap, 0.15 s after the first
    Frame(false, false, *at);
    RunSeconds(0.1f);
    EXPECT_EQ(HeadY(), head) << "the tap went to the play field";
    // A hold beside the leaving panel is the field's at once.
    RunSeconds(0.1f, true);
    EXPECT_GT(HeadY(), head) << "the field stays closed beside the panel";
    RunSeconds(0.5f);
    EXPECT_FALSE(FindAny(c.popUp)->activeSelf());
    EXPECT_FALSE(gc->IsPaused());
    EXPECT_FALSE(gc->GameOver());
  }
  EXPECT_EQ(continues_, 1);
}

TEST_F(UiFlowTest, DelayCallRunsAtOnceOnlyWithinATenThousandthOfZero) {
  Build();
  struct Case {
    float delay;
    bool atOnce;
  } cases[] = {{0, true}, {0.00005f, true}, {-0.00005f, true}, {0.0002f, false}, {0.3f, false}};
  for (const Case& c : cases) {
    bool ran = false;
    ui->DelayCall([&] { ran = true; }, c.delay);
    EXPECT_EQ(ran, c.atOnce) << c.delay;
    RunSeconds(0.4f);
    EXPECT_TRUE(ran) << c.delay;
  }
}

TEST_F(UiFlowTest, AHideBeforeADelayedShowCancelsTheShow) {
  Build();
  // The display waits 0.5 s to show, the menu 0.4 s; each is hidden at once after its show.
  ui->ToggleGameElements(true);
  RunSeconds(0.2f);
  ui->ToggleGameElements(false);
  RunSeconds(1.5f);
  EXPECT_FALSE(Showing("GameElements"));

  ui->ToggleGameOver(false, false, 0, nullptr);
  ASSERT_FALSE(Showing("MainMenu"));
  ui->ToggleGameOver(true, true, 0.4f, nullptr);
  RunSeconds(0.2f);
  ui->ToggleGameOver(false, true, 0.4f, nullptr);
  RunSeconds(2);
  EXPECT_FALSE(Showing("MainMenu"));
}

TEST_F(UiFlowTest, TheBackdropComesAfterARunStaysBehindTheShopAndFadesWhenARunStarts) {
  Build();
  EXPECT_FALSE(BackdropOn()) << "no run has been played at the start";
  ToTheOffer();
  ui->ContinueElementsAction(false);
  EXPECT_TRUE(BackdropOn());
  EXPECT_EQ(BackdropAlpha(), 0);
  RunSeconds(0.4f + 0.5f + 0.1f);
  EXPECT_FLOAT_EQ(BackdropAlpha(), 0.5f);

  ui->OpenShop();
  RunSeconds(1.5f);
  EXPECT_TRUE(Showing("ShopMenu"));
  EXPECT_TRUE(BackdropOn()) << "the game is over: the backdrop stays behind the shop";
  EXPECT_FLOAT_EQ(BackdropAlpha(), 0.5f);
  PressBack();
  EXPECT_FALSE(Showing("ShopMenu"));
  RunSeconds(0.2f);
  EXPECT_FLOAT_EQ(BackdropAlpha(), 0.5f) << "coming back does not fade in a second time";
  RunSeconds(1.5f);
  EXPECT_TRUE(Showing("MainMenu"));

  gc->RestartGame();
  RunSeconds(0.25f);
  EXPECT_GT(BackdropAlpha(), 0.1f);
  EXPECT_LT(BackdropAlpha(), 0.4f);
  RunSeconds(0.35f);
  EXPECT_FALSE(BackdropOn());
}

class UiCountdownTest : public UiFlowTest, public ::testing::WithParamInterface<double> {};

// Whatever the frame length, the last angle written is +pi and the offer gives up once.
TEST_P(UiCountdownTest, TheCountdownSweepsTheArcAndEndsExactlyOnceOnPlusPi) {
  const double frame = GetParam();
  {
    Build();
    int outcomes = 0;
    int declines = 0;
    ui->continueMenuElements->ContinueAction.push_back([&](bool c) {
      ++outcomes;
      if (!c) ++declines;
    });
    gc->RestartGame();
    Frame();
    Lose();
    RunSeconds(0.8f);
    ASSERT_TRUE(ui->IsContinueShowing());
    const double opened = scene.clock().Time();
    EXPECT_FLOAT_EQ(Angle()[0], ContinueMenuElements::kFixedAngle);
    float last = Angle()[1];
    EXPECT_NEAR(last, -std::numbers::pi, 0.3);
    while (scene.clock().Time() - opened < 5) {
      scene.input().BeginFrame(false, kFreeSpot, false, kScreen);
      scene.RunFrame(frame);
      const float now = Angle()[1];
      EXPECT_GE(now, last) << "the arc never turns back";
      last = now;
      if (scene.clock().Time() - opened < 3.9) {
        const double expected = (scene.clock().Time() - opened) * 2 * std::numbers::pi / 4 - std::numbers::pi;
        EXPECT_NEAR(now, expected, 2 * std::numbers::pi * frame / 4 + 1e-3);
      }
    }
    EXPECT_EQ(Angle()[1], ContinueMenuElements::kEndAngle);
    EXPECT_EQ(outcomes, 1);
    EXPECT_EQ(declines, 1);
    EXPECT_TRUE(gc->GameOver());
  }
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, UiCountdownTest, ::testing::Values(1.0 / 60, 1.0 / 30, 0.07, 0.3));

TEST_F(UiFlowTest, ATappedContinueStopsTheCountdown) {
  Build();
  int declines = 0;
  ui->continueMenuElements->ContinueAction.push_back([&](bool c) { declines += c ? 0 : 1; });
  ToTheOffer();
  ui->continueMenuElements->ContinueClicked();
  const float frozen = Angle()[1];
  RunSeconds(5);
  EXPECT_EQ(declines, 0);
  EXPECT_EQ(Angle()[1], frozen);
  EXPECT_FALSE(gc->GameOver());
}

// The countdown's ring is the time gone and the time left side by side, never one over the
// other: faded with the offer, a ring under the arc would show through it at full length.
TEST_F(UiFlowTest, TheCountdownRingIsOneRingWhileItCountsAndWhileTheOfferFadesOut) {
  Build();
  ToTheOffer();
  ContinueMenuElements* offer = ui->continueMenuElements;
  GameObject* ring = FindAny("TimerRing");
  GameObject* arc = FindAny("TimerArc");
  ASSERT_TRUE(ring && arc);
  const Image* ringImage = ring->GetComponent<Image>();
  const Image* arcImage = arc->GetComponent<Image>();
  ASSERT_TRUE(ringImage && ringImage->material && arcImage && arcImage->material);
  auto span = [](const Image* image) {
    const RingSector s = RingSectorOf(*image->material);
    return std::max(0.0f, std::min(s.endRadians - s.startRadians, 2 * std::numbers::pi_v<float>));
  };
  // The two spans make one turn exactly: no part of the circle is drawn twice.
  auto oneRing = [&] {
    const float gone = span(arcImage), left = span(ringImage);
    return gone > 0 && std::fabs(gone + left - 2 * std::numbers::pi_v<float>) < 1e-4f;
  };
  EXPECT_TRUE(oneRing()) << "counting down";
  RunSeconds(1);
  EXPECT_TRUE(oneRing()) << "a second later";
  Tap("ContinueButton");
  ASSERT_FALSE(ui->IsContinueShowing());
  int fading = 0, overlapping = 0;
  for (; fading < 60 && offer->gameObject().activeSelf(); ++fading) {
    overlapping += !oneRing();
    Frame();
  }
  EXPECT_GT(fading, 10) << "the offer fades out over frames";
  EXPECT_EQ(overlapping, 0) << "frames of the fade with the ring drawn under the arc";
}

TEST_F(UiFlowTest, TheBackKeyClosesTheOfferBeforeQuittingAndQuitsBeforeLeavingTheShop) {
  Build();
  int continues = 0;
  ui->continueAction = [&](bool) { ++continues; };
  // The offer and the menu both marked as showing: the offer closes, nothing quits.
  ui->ToggleContinueMenuElements(true, false, nullptr);
  ASSERT_TRUE(ui->IsMainMenuShowing());
  ui->ProcessBack();
  EXPECT_FALSE(ui->IsContinueShowing());
  EXPECT_FALSE(scene.input().QuitRequested());
  EXPECT_EQ(continues, 0) << "declining by the back key never calls the continue callback";
  // The menu and the shop both marked as showing: it quits.
  ui->ToggleShopMenu(true, false, nullptr);
  ui->ProcessBack();
  EXPECT_TRUE(scene.input().QuitRequested());
}

// Where the game may not end itself (a page in a browser), the back key on the main menu does
// nothing: the menu stays and the frame loop goes on.
TEST_F(UiFlowTest, WhereTheGameCannotQuitTheBackKeyOnTheMenuDoesNothing) {
  Build();
  scene.input().SetQuitAllowed(false);
  RunSeconds(1.5f);
  ASSERT_TRUE(ui->IsMainMenuShowing());
  PressBack();
  EXPECT_FALSE(scene.input().QuitRequested());
  RunSeconds(0.5f);
  EXPECT_TRUE(ui->IsMainMenuShowing());
  Tap("PlayButton");
  EXPECT_FALSE(gc->GameOver()) << "the menu still plays";
}

TEST_F(UiFlowTest, TheShopsFreeCreditsPayTenOnlyForARewardedVideo) {
  FakeServices services;
  Build();
  ui->services = &services;
  const int before = DataManager::Instance().CreditScore();
  struct Case {
    bool rewarded;
    int gained;
  } cases[] = {{false, 0}, {true, 10}};
  int expected = before;
  for (const Case& c : cases) {
    ui->ShopRewardVideoClicked();
    ASSERT_TRUE(services.listener);
    services.listener(c.rewarded);
    EXPECT_FALSE(services.listener) << "the listener is cleared either way";
    expected += c.gained;
    EXPECT_EQ(DataManager::Instance().CreditScore(), expected);
    EXPECT_EQ(ui->mainMenuElements->creditsText->text(), std::to_string(expected));
  }
  DataManager::ResetInstance();
  EXPECT_EQ(DataManager::Instance().CreditScore(), before + 10) << "the reward is saved";
}

TEST_F(UiFlowTest, AVideosRewardOnANearlyFullBalanceStopsAtTheTop) {
  constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
  FakeServices services;
  DataManager::Instance().SetCreditScore(kTop - 3);
  Build();
  ui->services = &services;
  ui->ShopRewardVideoClicked();
  ASSERT_TRUE(services.listener);
  services.listener(true);
  EXPECT_EQ(DataManager::Instance().CreditScore(), kTop);
  RunSeconds(1);
  EXPECT_EQ(ui->shopMenuElements->shopCreditText->text(), std::to_string(kTop)) << "the count-up ends on the balance";
  DataManager::ResetInstance();
  EXPECT_EQ(DataManager::Instance().CreditScore(), kTop);
}

TEST_F(UiFlowTest, TheMenuButtonsSitOnAnArcAroundStraightDown) {
  Build();
  MainMenuElements* menu = ui->mainMenuElements;
  std::vector<RectTransform*> all = menu->menuButtons;
  ASSERT_GE(all.size(), 4u);
  struct Case {
    std::size_t count;
    std::vector<Vec2> at;
  } cases[] = {
      {1, {{0, -395}}},
      {2, {{-141.6f, -368.8f}, {141.6f, -368.8f}}},
      {3, {{-264.3f, -293.5f}, {0, -395}, {264.3f, -293.5f}}},
      {4, {{-351.9f, -179.3f}, {-141.6f, -368.8f}, {141.6f, -368.8f}, {351.9f, -179.3f}}},
  };
  for (const Case& c : cases) {
    menu->menuButtons.assign(all.begin(), all.begin() + static_cast<long>(c.count));
    menu->CheckUpdateMainButtons();
    for (std::size_t k = 0; k < c.count; ++k) {
      EXPECT_NEAR(menu->menuButtons[k]->anchoredPosition().x, c.at[k].x, 0.1f) << c.count << " " << k;
      EXPECT_NEAR(menu->menuButtons[k]->anchoredPosition().y, c.at[k].y, 0.1f) << c.count << " " << k;
    }
  }
  menu->menuButtons = all;
}

// The game-over menu's entrance, frame by frame: when the play button lands, menu button k
// pops up over 0.4 x sqrt(k + 2) s (0.566, 0.693, 0.8, 0.894 ... s), so later ones settle later.
TEST_F(UiFlowTest, TheMenuButtonsPopUpOverTheirOwnTimesOnceThePlayButtonLands) {
  Build();
  ToTheOffer();
  Tap("CloseButton");  // declined: the game-over menu comes in
  MainMenuElements* menu = ui->mainMenuElements;
  const std::size_t m = menu->menuButtons.size();
  ASSERT_GE(m, 4u);
  auto scale = [&](std::size_t k) { return menu->menuButtons[k]->gameObject().localScale().x; };
  std::optional<float> landed;
  std::vector<std::optional<float>> settled(m);
  std::vector<float> lastBelowFull(m, 0);
  for (int frame = 0; frame < static_cast<int>(4 / kStep); ++frame) {
    Frame();
    if (!menu->gameObject().activeInHierarchy()) continue;
    if (!landed && menu->playButton->anchoredPosition().x == 0 && Showing("PlayButton")) landed = Now();
    for (std::size_t k = 0; k < m; ++k) {
      if (scale(k) != 1.0f) lastBelowFull[k] = Now();
      if (scale(k) == 1.0f && !settled[k] && landed) settled[k] = Now();
      if (scale(k) != 1.0f) settled[k].reset();
    }
  }
  ASSERT_TRUE(landed) << "the play button never landed";
  for (std::size_t k = 0; k < m; ++k) {
    ASSERT_TRUE(settled[k]) << "button " << k << " never settled";
    const float expected = 0.4f * std::sqrt(static_cast<float>(k) + 2);
    // Settled in the first frame at or after its time since the landing.
    EXPECT_GE(*settled[k] - *landed, expected - 1e-3f) << "button " << k;
    EXPECT_LE(*settled[k] - *landed, expected + kStep + 1e-3f) << "button " << k;
    EXPECT_GT(lastBelowFull[k], *landed) << "button " << k << " was not popping up after the landing";
  }
}

struct MenuScoreCase {
  int best, score;
  bool scoreShown, bestShown;
  int bestAfter;
};
class UiMenuScoreTest : public UiFlowTest, public ::testing::WithParamInterface<MenuScoreCase> {};

TEST_P(UiMenuScoreTest, TheGameOverMenuShowsTheRunsScoreAndTheBestAlreadyStored) {
  const MenuScoreCase& c = GetParam();
  {
    DataManager::Instance().SetBestScore(c.best);
    Build();
    ui->getScore = [&] { return c.score; };
    ui->ToggleGameOver(true, false, 0, nullptr);
    MainMenuElements* menu = ui->mainMenuElements;
    EXPECT_EQ(menu->currentScoreContainer->activeSelf(), c.scoreShown) << c.score;
    EXPECT_EQ(menu->bestScoreContainer->activeSelf(), c.bestShown) << c.best;
    EXPECT_EQ(menu->bestScoreText->text(), std::to_string(c.bestAfter));
  }
}

INSTANTIATE_TEST_SUITE_P(Scores, UiMenuScoreTest,
                         ::testing::Values(MenuScoreCase{0, 0, false, false, 0}, MenuScoreCase{5, 0, false, true, 5},
                                           MenuScoreCase{3, 7, true, true, 7}, MenuScoreCase{9, 4, true, true, 9}));

// The sound controls show the state sound is in, by their icon's picture, on the menu and on
// the pause pop-up alike, from the start and after every press of either.
struct SoundIconCase {
  const char* name;
  std::optional<int> stored;  // "SOUND" in the settings at start; none: absent
  bool on;
};
void PrintTo(const SoundIconCase& c, std::ostream* os) { *os << c.name; }
class UiSoundIconTest : public UiFlowTest, public ::testing::WithParamInterface<SoundIconCase> {
 protected:
  static const char* Icon(bool on) { return on ? "Sprites/UI/IconSoundOn" : "Sprites/UI/IconSoundOff"; }
  std::string MenuIcon() const { return ui->mainMenuElements->soundImage->sprite()->name; }
  std::string PauseIcon() const { return ui->pauseElements->soundImage->sprite()->name; }
};

TEST_P(UiSoundIconTest, TheSoundControlsShowWhetherSoundIsOn) {
  const SoundIconCase& c = GetParam();
  if (c.stored) SettingsStore::Instance().SetInt(AudioManager::kSoundKey, *c.stored);
  Build();
  RunSeconds(2);  // the menu is in
  ASSERT_TRUE(ui->mainMenuElements->soundImage->sprite() && ui->pauseElements->soundImage->sprite());
  bool on = c.on;
  EXPECT_EQ(MenuIcon(), Icon(on)) << "at start";
  EXPECT_EQ(PauseIcon(), Icon(on)) << "at start";
  // Pressed on the menu, through the pointer.
  Tap("SoundButton");
  on = !on;
  EXPECT_EQ(AudioManager::Instance()->HasSound(), on);
  EXPECT_EQ(MenuIcon(), Icon(on)) << "after the menu's press";
  EXPECT_EQ(PauseIcon(), Icon(on)) << "after the menu's press";
  // Pressed on the pause pop-up during a run.
  gc->RestartGame();
  RunSeconds(1.2f);
  Tap("PauseButton");
  RunSeconds(0.5f);
  ASSERT_TRUE(Showing("PauseMenu"));
  Tap("SoundButton");
  on = !on;
  EXPECT_EQ(AudioManager::Instance()->HasSound(), on);
  EXPECT_EQ(PauseIcon(), Icon(on)) << "after the pop-up's press";
  EXPECT_EQ(MenuIcon(), Icon(on)) << "after the pop-up's press";
}

INSTANTIATE_TEST_SUITE_P(Stored, UiSoundIconTest,
                         ::testing::Values(SoundIconCase{"Absent", std::nullopt, true}, SoundIconCase{"On", 1, true},
                                           SoundIconCase{"Off", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFlowTest, PausingSwitchesThePauseIconAndResumingSwitchesItBack) {
  Build();
  GameElements* hud = ui->gameElements;
  gc->RestartGame();
  RunSeconds(1);
  EXPECT_EQ(hud->pauseImage->sprite(), hud->pauseSprites[0]);
  ui->toggleGameAction();
  EXPECT_EQ(hud->pauseImage->sprite(), hud->pauseSprites[1]);
  EXPECT_TRUE(Showing("PauseMenu"));
  ui->pauseElements->CloseButtonClicked();
  EXPECT_EQ(hud->pauseImage->sprite(), hud->pauseSprites[0]);
  EXPECT_FALSE(gc->IsPaused());
  RunSeconds(0.5f);
  EXPECT_FALSE(Showing("PauseMenu"));
}

}  // namespace
}  // namespace glint
