// The screen base and the pop-ups through the real scene and runner: the slide and fade of a
// show and a hide, interrupted toggles, hides of a pop-up that is not showing, non-animated
// toggles, the close control, the slide bounds and the screen's delayed calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiAnimRig.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "ui/screens/PauseMenuElements.h"

namespace glint {
namespace {

/// A pop-up as the pause pop-up is one: the base's toggle, nothing added.
class PlainPopUp : public ComponentT<PlainPopUp, PopUpBaseElement> {};

/// A screen that opens up the base's toolkit, as a derived screen uses it.
class ProbeScreen : public ComponentT<ProbeScreen, BaseMenuElements> {
 public:
  using BaseMenuElements::Anim;
  using BaseMenuElements::CheckClearAnimations;
  using BaseMenuElements::DelayCall;
  void Toggle(bool show, bool /*animated*/, float /*delay*/, Action /*finishEvent*/) override {
    CheckClearAnimations();
    SetShowing(show);
  }
};

class PopUpTest : public UiAnimRig {
 protected:
  static constexpr double kAt = 10.0;

  GameObject* popUp = nullptr;
  PlainPopUp* pause = nullptr;
  CanvasGroup* group = nullptr;
  RectTransform* slider = nullptr;
  std::vector<std::string> log;  // finish events and toggle events, in order

  void SetUp() override {
    UiAnimRig::SetUp();
    // The pop-up fills the canvas; its panel is the 200 x 100 element, moved under it.
    popUp = MakeElement("PausePopUp", canvasObject, {1080, 1920});
    group = popUp->AddComponent<CanvasGroup>();
    pause = popUp->AddComponent<PlainPopUp>();
    panel->SetParent(popUp, false);
    slider = panelRect;
    slider->RefreshLayout();
    pause->movingObject = slider;
    pause->screenTransitionsAnimCurves[0] = AnimationCurve::Linear(0, 0, 1, 1);
    pause->screenTransitionsAnimCurves[1] = AnimationCurve::Linear(0, 0, 1, 1);
    pause->Setup(runner);
    pause->toggleAction.push_back([this](bool show) { log.push_back(show ? "toggle:on" : "toggle:off"); });
    RunTo(kAt);
  }
  BaseMenuElements::Action Note(std::string what) {
    return [this, what] { log.push_back(what); };
  }
  float X() const { return slider->anchoredPosition().x; }
  bool Active() const { return popUp->activeSelf(); }
  void RunFor(double seconds) {
    const double end = Now() + seconds;
    while (Now() < end - 1e-9) Frame(std::min(0.05, end - Now()));
  }
};

TEST_F(PopUpTest, TakesTheCanvasGroupOfItsOwnObjectAndStoresTheRunner) {
  EXPECT_EQ(pause->UIAnimUtils(), runner);
  EXPECT_FALSE(pause->IsShowing());
  EXPECT_EQ(&pause->ElementsContainer(), popUp);
  pause->Toggle(true, true, 0, {});
  EXPECT_EQ(group->alpha, 0) << "the fade-in starts on the pop-up's own group";
  EXPECT_EQ(panelGroup->alpha, 1);
}

TEST_F(PopUpTest, AnimatedShowSlidesInFromTheLeftWhileFadingIn) {
  popUp->SetActive(false);
  pause->Toggle(true, true, 0, Note("finish"));
  EXPECT_TRUE(Active()) << "activated first";
  EXPECT_TRUE(pause->IsShowing());
  EXPECT_EQ(X(), -1080) << "just beyond the left edge: half the pop-up plus half itself";
  EXPECT_EQ(group->alpha, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"toggle:on"}));
  RunFor(0.2);
  EXPECT_NEAR(X(), -540, 1e-2f);
  EXPECT_NEAR(group->alpha, 0.8f, 1e-4f);
  RunFor(0.1);  // 0.3: the 0.25 s fade is over
  EXPECT_EQ(group->alpha, 1);
  EXPECT_TRUE(Active());
  RunFor(0.1);  // 0.4
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"toggle:on", "finish"}));
  RunFor(1);
  EXPECT_EQ(log.size(), 2u);
}

// The fade ends at 0.39 s and switches the pop-up off; the slide's finish event runs at 0.4 s.
TEST_F(PopUpTest, AnimatedHideSwitchesOffAt039AndFinishesAt04) {
  pause->Toggle(true, false, 0, {});
  log.clear();
  pause->Toggle(false, true, 0, Note("finish"));
  EXPECT_FALSE(pause->IsShowing()) << "set when the toggle starts";
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(group->alpha, 1);
  const std::vector<std::string> onlyToggle{"toggle:off"};
  EXPECT_EQ(log, onlyToggle);
  for (int i = 0; i < 3; ++i) Frame(0.1);
  Frame(0.085);  // 0.385
  EXPECT_TRUE(Active());
  EXPECT_NEAR(group->alpha, 1 - 0.385f / 0.39f, 1e-4f);
  Frame(0.01);  // 0.395
  EXPECT_FALSE(Active()) << "switched off when the fade ended";
  EXPECT_EQ(group->alpha, 0);
  EXPECT_EQ(log, onlyToggle) << "the slide has not ended yet";
  Frame(0.01);  // 0.405
  EXPECT_EQ(log, (std::vector<std::string>{"toggle:off", "finish"}));
  EXPECT_EQ(X(), 1080) << "just beyond the right edge";
  EXPECT_FALSE(Active());
}

TEST_F(PopUpTest, HidingMidShowJumpsToTheCentreAndRunsTheFullHide) {
  popUp->SetActive(false);
  pause->Toggle(true, true, 0, Note("show-finish"));
  RunFor(0.2);
  ASSERT_LT(X(), -100);
  ASSERT_LT(group->alpha, 1);
  pause->Toggle(false, true, 0, Note("hide-finish"));
  EXPECT_EQ(X(), 0) << "the hide starts from its own start value";
  EXPECT_EQ(group->alpha, 1);
  RunFor(0.2);
  EXPECT_NEAR(X(), 540, 1e-2f) << "halfway out, not still sliding in";
  EXPECT_TRUE(Active());
  RunFor(0.25);
  EXPECT_FALSE(Active());
  EXPECT_EQ(X(), 1080);
  RunFor(1);
  EXPECT_EQ(log, (std::vector<std::string>{"toggle:on", "toggle:off", "hide-finish"}))
      << "the show's finish event never runs";
}

// The pause pop-up when a continued run resumes: it was never shown.
TEST_F(PopUpTest, HidingWhenNotShowingAnimatesTheInactivePopUpAndStillFinishes) {
  pause->Toggle(false, false, 0, {});
  log.clear();
  ASSERT_FALSE(Active());
  pause->Toggle(false, true, 0, Note("finish"));
  for (int i = 0; i < 3; ++i) {
    Frame(0.1);
    EXPECT_FALSE(Active());
  }
  EXPECT_NEAR(X(), 810, 1e-2f) << "the slide runs on the runner while the pop-up is off";
  Frame(0.05);  // 0.35
  Frame(0.05);  // 0.40
  Frame(0.005);
  EXPECT_FALSE(Active());
  EXPECT_EQ(log, (std::vector<std::string>{"toggle:off", "finish"}));
}

TEST_F(PopUpTest, NonAnimatedToggleSwitchesAtOnceAndFinishesBeforeReturning) {
  struct Case {
    bool startActive, show;
  };
  for (const Case c : {Case{false, true}, Case{true, false}, Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(std::string(c.startActive ? "active" : "inactive") + (c.show ? " show" : " hide"));
    popUp->SetActive(c.startActive);
    log.clear();
    bool activeInFinish = !c.show;
    pause->Toggle(c.show, false, 0, [&] {
      activeInFinish = Active();
      log.push_back("finish");
    });
    EXPECT_EQ(Active(), c.show);
    EXPECT_EQ(activeInFinish, c.show) << "switched before the finish event";
    EXPECT_EQ(pause->IsShowing(), c.show);
    EXPECT_EQ(log, (std::vector<std::string>{"finish", c.show ? "toggle:on" : "toggle:off"}));
  }
}

TEST_F(PopUpTest, NonAnimatedToggleStopsTheRunningAnimation) {
  popUp->SetActive(false);
  pause->Toggle(true, true, 0, Note("show-finish"));
  RunFor(0.1);
  pause->Toggle(false, false, 0, Note("hide-finish"));
  const float frozen = X();
  RunFor(1);
  EXPECT_EQ(X(), frozen);
  EXPECT_FALSE(Active());
  EXPECT_EQ(log, (std::vector<std::string>{"toggle:on", "hide-finish", "toggle:off"}));
}

TEST_F(PopUpTest, ASecondToggleStopsEveryRoutineOfTheFirst) {
  popUp->SetActive(false);
  pause->Toggle(true, true, 0, Note("first"));
  RunFor(0.3);
  pause->Toggle(true, true, 0, Note("second"));
  EXPECT_EQ(X(), -1080) << "the second show starts over";
  RunFor(0.2);
  EXPECT_EQ(log, (std::vector<std::string>{"toggle:on", "toggle:on"})) << "the first's slide never ends";
  RunFor(0.25);
  EXPECT_EQ(log, (std::vector<std::string>{"toggle:on", "toggle:on", "second"}));
}

TEST_F(PopUpTest, CloseControlRunsCloseActionOnlyWhenSet) {
  pause->Toggle(true, false, 0, {});
  pause->CloseButtonClicked();  // never set: nothing happens
  EXPECT_TRUE(Active());
  EXPECT_TRUE(pause->IsShowing());
  int closes = 0;
  pause->closeAction = [&] { ++closes; };
  pause->CloseButtonClicked();
  EXPECT_EQ(closes, 1);
}

TEST_F(PopUpTest, ToggleListenersMayJoinWhileTheEventRuns) {
  int late = 0;
  pause->toggleAction.push_back([&](bool) {
    if (pause->toggleAction.size() < 4) pause->toggleAction.push_back([&](bool) { ++late; });
  });
  pause->Toggle(true, false, 0, {});
  pause->Toggle(false, false, 0, {});
  EXPECT_GE(late, 1);
}

// The pause pop-up built once as a template and cloned into the canvas: the clone's panel,
// sound icon and canvas group are its own parts, not the template's.
TEST_F(PopUpTest, AClonedPausePopUpPointsAtItsOwnParts) {
  GameObject* tmpl = scene.CreateTemplate("PauseTemplate");
  tmpl->AddComponent<RectTransform>();
  tmpl->AddComponent<CanvasGroup>();
  auto* tp = tmpl->AddComponent<PauseMenuElements>();
  GameObject* tPanel = scene.CreateObject("Panel", tmpl);
  tp->movingObject = tPanel->AddComponent<RectTransform>();
  GameObject* tSound = scene.CreateObject("Sound", tPanel);
  tSound->AddComponent<RectTransform>();
  tp->soundImage = tSound->AddComponent<Image>();

  GameObject* clone = scene.Instantiate(*tmpl, canvasObject);
  auto* cp = clone->GetComponent<PauseMenuElements>();
  ASSERT_NE(cp, nullptr);
  GameObject* cPanel = clone->FindChild("Panel");
  ASSERT_NE(cPanel, nullptr);
  EXPECT_EQ(cp->movingObject, cPanel->GetComponent<RectTransform>());
  EXPECT_EQ(cp->soundImage, cPanel->FindChild("Sound")->GetComponent<Image>());
  cp->Setup(runner);
  cp->Toggle(true, true, 0, {});
  EXPECT_EQ(clone->GetComponent<CanvasGroup>()->alpha, 0) << "the clone fades its own group";
  EXPECT_EQ(tmpl->GetComponent<CanvasGroup>()->alpha, 1);
}

// ---- the slide bounds ----

TEST_F(PopUpTest, BoundsPutAnElementJustOutsideItsParent) {
  struct Case {
    float parentWidth, width, scale, left;
  };
  for (const Case c : {Case{1080, 200, 1, -640}, Case{1080, 1080, 1, -1080}, Case{500, 300, 1, -400},
                       Case{1080, 200, 3, -640} /* scale is not part of the width */}) {
    SCOPED_TRACE(std::to_string(c.parentWidth) + " / " + std::to_string(c.width));
    GameObject* parent = MakeElement("Parent", canvasObject, {c.parentWidth, 50});
    GameObject* child = MakeElement("Child", parent, {c.width, 10});
    child->SetLocalScale({c.scale, c.scale, 1});
    const auto& rt = *child->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(BaseMenuElements::LeftBounds(rt), c.left);
    EXPECT_FLOAT_EQ(BaseMenuElements::RightBounds(rt), -c.left);
  }
}

TEST_F(PopUpTest, BoundsUseTheStretchedWidthOfAnAnchoredParent) {
  // A parent stretched over the canvas with 40 units cut off: 1040 wide.
  GameObject* parent = MakeElement("Stretched", canvasObject, {-40, 0});
  parent->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
  GameObject* child = MakeElement("Child", parent, {100, 10});
  EXPECT_FLOAT_EQ(BaseMenuElements::LeftBounds(*child->GetComponent<RectTransform>()), -570);
}

// ---- the screen's delayed calls ----

class ScreenDelayTest : public UiAnimRig {
 protected:
  GameObject* screenObject = nullptr;
  ProbeScreen* screen = nullptr;
  int calls = 0;
  void SetUp() override {
    UiAnimRig::SetUp();
    screenObject = MakeElement("Screen", canvasObject, {1080, 1920});
    screen = screenObject->AddComponent<ProbeScreen>();
    screen->Setup(runner);
  }
};

TEST_F(ScreenDelayTest, DelaysBelowATenThousandthRunAtOnce) {
  for (const float d : {0.0f, 0.00009f, -0.00009f}) {
    calls = 0;
    screen->DelayCall([&] { ++calls; }, d);
    EXPECT_EQ(calls, 1) << "delay " << d;
  }
}

TEST_F(ScreenDelayTest, LongerDelaysWaitOnTheRunner) {
  screen->DelayCall([&] { ++calls; }, 0.0001f);
  EXPECT_EQ(calls, 0);
  Frame(0.001);
  EXPECT_EQ(calls, 1);
  screen->DelayCall([&] { ++calls; }, 0.3f);
  screenObject->SetActive(false);  // the screen's own object does not carry its routines
  Frame(0.1);
  Frame(0.1);
  EXPECT_EQ(calls, 1);
  Frame(0.1);
  EXPECT_EQ(calls, 2);
}

// A show postponed through DelayCall is cancelled by a hide before the delay has elapsed.
TEST_F(ScreenDelayTest, ANextToggleCancelsAPendingDelayedCall) {
  screen->DelayCall([&] { ++calls; }, 0.5f);
  Frame(0.1);
  screen->Toggle(false, true, 0, {});
  for (int i = 0; i < 10; ++i) Frame(0.1);
  EXPECT_EQ(calls, 0);
}

TEST_F(ScreenDelayTest, CheckClearAnimationsStopsOnlyWhatThisScreenStarted) {
  GameObject* other = MakeElement("Other", canvasObject, {10, 10});
  ProbeScreen* otherScreen = other->AddComponent<ProbeScreen>();
  otherScreen->Setup(runner);
  int mine = 0, theirs = 0;
  screen->Anim(runner->DelayCall([&] { ++mine; }, 0.2f));
  screen->Anim(runner->AnimateGUIXAnchoredPosCoroutine(panelRect, 0, 100, [&] { ++mine; }, 0.2f));
  otherScreen->Anim(runner->DelayCall([&] { ++theirs; }, 0.2f));
  screen->CheckClearAnimations();
  const float x = panelRect->anchoredPosition().x;
  for (int i = 0; i < 4; ++i) Frame(0.1);
  EXPECT_EQ(mine, 0);
  EXPECT_EQ(theirs, 1);
  EXPECT_EQ(panelRect->anchoredPosition().x, x);
  // The list was emptied: clearing again stops nothing new and a fresh routine runs on.
  screen->Anim(runner->DelayCall([&] { ++mine; }, 0.1f));
  otherScreen->CheckClearAnimations();
  Frame(0.1);
  EXPECT_EQ(mine, 1);
}

}  // namespace
}  // namespace glint
