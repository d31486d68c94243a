// The UI's animation routines through the real scene and clock: for every member, which
// property it writes, how it blends, whether its end test is strict, and whether its callback
// sees the final value; then the components each member keeps, stopping, overshoot, the
// delayed call and the two looping members.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "UiAnimRig.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace glint {
namespace {

// A table describes the animation routines by how they blend, when they end and in which order
// they call back, and one parameterised fixture runs the same timeline checks on each row. A row's
// make function builds the routine from a Rig of ready-made UI objects, and its read function
// fetches the one number the routine animates. Starting a routine runs its first step at once;
// after that the tests advance the clock by hand and compare the number with the blend they
// compute themselves. A second fixture covers what a single number cannot show: the other
// components, delays and loops.
enum class Blend { Linear, Curve };
// The two differ only on a frame that lands exactly on the duration: Before ends there, while UpTo
// blends once more with f = 1 and ends a frame later.
enum class Until { Before, UpTo };  // elapsed < duration, elapsed <= duration
// The order of the last two acts, the callback and the exact end value. It matters to a callback
// that reads the animated property or starts another animation on it.
enum class Ending { CallbackFirst, ValueFirst };

// Plain pointers to objects that belong to the scene or the fixture. The curve is held by address,
// so a test can replace the fixture's curve before it starts a member and the member uses the new
// one.
struct Rig {
  GUIAnimUtils* runner;
  GameObject* panel;
  RectTransform* rect;
  CanvasGroup* group;
  const AnimationCurve* curve;
  Image* image;
  Text* text;
};

using Make = std::function<Routine(Rig&, float from, float to, GUIAnimUtils::Action, float time)>;
using Read = std::function<float(const Rig&)>;

// One row of the table. The from and to values are the ones seen through read, so make and read
// must agree on the component they use.
struct Member {
  std::string name;
  Blend blend;
  Until until;
  Ending ending;
  float from, to;
  float delay;  // the delayed scale waits this long before its first write
  Make make;
  Read read;
};

// Frames longer than the clock's clamp (0.1 s) would be shortened, so tests step at most 0.1.
void PrintTo(const Member& m, std::ostream* os) { *os << m.name; }

float AnchoredX(const Rig& r) { return r.rect->anchoredPosition().x; }
float AnchoredY(const Rig& r) { return r.rect->anchoredPosition().y; }
// Read in world space, unlike the anchored and local readers, because the screen position members
// write the world position.
float WorldX(const Rig& r) { return r.panel->position().x; }
float WorldY(const Rig& r) { return r.panel->position().y; }
float ScaleX(const Rig& r) { return r.panel->localScale().x; }

// Not a multiple of the usual 0.1 s frame, and exact in binary, so a start at 9.75 puts the end of
// the wait on 10.0 without rounding.
constexpr float kDelayedScaleWait = 0.25f;

std::vector<Member> Members() {
  using A = GUIAnimUtils::Action;
  // Some rows run downwards, such as 1500 to 300, so a routine or a check that assumes rising
  // values fails. The Until and Ending columns differ even between overloads of one name; they
  // record the behaviour of each overload and can't be filled in by analogy.
  return {
      {"XAnchoredLinear", Blend::Linear, Until::Before, Ending::CallbackFirst, -300, 500, 0,
       [](Rig& r, float a, float b, A cb, float t) {
         return r.runner->AnimateGUIXAnchoredPosCoroutine(r.rect, a, b, std::move(cb), t);
       },
       AnchoredX},
      {"XAnchoredCurve", Blend::Curve, Until::Before, Ending::CallbackFirst, -300, 500, 0,
       [](Rig& r, float a, float b, A cb, float t) {
         // The curve goes between the callback and the time; its presence selects the overload
         // that blends by curve.
         return r.runner->AnimateGUIXAnchoredPosCoroutine(r.rect, a, b, std::move(cb), r.curve, t);
       },
       AnchoredX},
      {"YAnchoredLinear", Blend::Linear, Until::Before, Ending::CallbackFirst, 400, -200, 0,
       [](Rig& r, float a, float b, A cb, float t) {
         return r.runner->AnimateGUIYAnchoredPosCoroutine(r.rect, a, b, std::move(cb), t);
       },
       AnchoredY},
      {"ScreenLocalPosLinear", Blend::Linear, Until::Before, Ending::CallbackFirst, 40, 240, 0,
       [](Rig& r, float a, float b, A cb, float t) {
         // The y runs opposite to x, but only x is read here; the y and z are checked in a test of
         // their own.
         return r.runner->AnimateGUIScreenLocalPosCoroutine(r.panel, {a, -a}, {b, -b},
                                                            std::move(cb), t);
       },
       [](const Rig& r) { return r.panel->localPosition().x; }},
      {"XScreenPosCurve", Blend::Curve, Until::Before, Ending::ValueFirst, 100, 900, 0,
       [](Rig& r, float a, float b, A cb, float t) {
         return r.runner->AnimateGUIXScreenPosCoroutine(r.rect, a, b, std::move(cb), r.curve, t);
       },
       WorldX},
      {"XScreenPosLinear", Blend::Linear, Until::Before, Ending::ValueFirst, 100, 900, 0,
       [](Rig& r, float a, float b, A cb, float t) {
         return r.runner->AnimateGUIXScreenPosCoroutine(r.panel, a, b, std::move(cb), t);
       },
       WorldX},
      {"YScreenPosCurve", Blend::Curve, Until::Before, Ending::ValueFirst, 1500, 300, 0,
       [](Rig& r, float a, float b, A cb, float t) {
         return r.runner->AnimateGUIYScreenPosCoroutine(r.panel, a, b, std::move(cb), r.curve, t);
       },
       WorldY},
      {"YScreenPosLinear", Blend::Linear, Until::UpTo, Ending::ValueFirst, 1500, 300, 0,
       [](Rig& r, float a, float b, A cb, float t) {
         // The linear y overload still blends at its exact duration, while the linear x overload
         // above has already ended there.
         return r.runner->AnimateGUIYScreenPosCoroutine(r.panel, a, b, std::move(cb), t);
       },
       WorldY},
      {"Scale2DLinear", Blend::Linear, Until::Before, Ending::ValueFirst, 0.5f, 2.5f, 0,
       [](Rig& r, float a, float b, A cb, float t) {
         // The Vec2 values select the two-axis overload; y is twice x, so mixing up the axes would
         // show in the x that is read.
         return r.runner->AnimateGUIScaleCoroutine(r.panel, Vec2{a, a * 2}, Vec2{b, b * 2},
                                                   std::move(cb), t);
       },
       ScaleX},
      {"ScaleDelayedCurve", Blend::Curve, Until::Before, Ending::ValueFirst, 0.5f, 2.5f,
       kDelayedScaleWait,
       [](Rig& r, float a, float b, A cb, float t) {
         // Two times follow the curve: first the wait, then the duration of the blend.
         return r.runner->AnimateGUIScaleCoroutine(r.panel, a, b, std::move(cb), r.curve,
                                                   kDelayedScaleWait, t);
       },
       ScaleX},
      {"ScaleUniformLinear", Blend::Linear, Until::UpTo, Ending::ValueFirst, 0.5f, 2.5f, 0,
       [](Rig& r, float a, float b, A cb, float t) {
         // Without a curve the uniform scale includes its exact duration; the curve overload below
         // doesn't.
         return r.runner->AnimateGUIScaleCoroutine(r.panel, a, b, std::move(cb), t);
       },
       ScaleX},
      {"ScaleUniformCurve", Blend::Curve, Until::Before, Ending::ValueFirst, 0.5f, 2.5f, 0,
       [](Rig& r, float a, float b, A cb, float t) {
         return r.runner->AnimateGUIScaleCoroutine(r.panel, a, b, std::move(cb), r.curve, t);
       },
       ScaleX},
      {"AlphaCanvasGroup", Blend::Linear, Until::UpTo, Ending::ValueFirst, 0.2f, 0.8f, 0,
       [](Rig& r, float a, float b, A cb, float t) {
         return r.runner->AnimateGUIAlphaCoroutine(r.group, a, b, std::move(cb), t);
       },
       [](const Rig& r) { return r.group->alpha; }},
      {"AlphaImage", Blend::Linear, Until::UpTo, Ending::ValueFirst, 0.9f, 0.1f, 0,
       [](Rig& r, float a, float b, A cb, float t) {
         return r.runner->AnimateGUIAlphaCoroutine(r.image, a, b, std::move(cb), t);
       },
       [](const Rig& r) { return r.image->color().a; }},
      {"AlphaText", Blend::Linear, Until::UpTo, Ending::ValueFirst, 0.9f, 0.1f, 0,
       [](Rig& r, float a, float b, A cb, float t) {
         return r.runner->AnimateGUIAlphaCoroutine(r.text, a, b, std::move(cb), t);
       },
       [](const Rig& r) { return r.text->color().a; }},
      {"RectSizeCurve", Blend::Curve, Until::Before, Ending::ValueFirst, 200, 600, 0,
       [](Rig& r, float a, float b, A cb, float t) {
         // The height is half the width, so a swap of the two sides would be caught by reading the
         // width.
         return r.runner->AnimateGUIRectSizeCoroutine(r.rect, {a, a / 2}, {b, b / 2},
                                                      std::move(cb), r.curve, t);
       },
       [](const Rig& r) { return r.rect->sizeDelta().x; }},
  };
}

class GUIAnimMembers : public UiAnimRig, public ::testing::WithParamInterface<Member> {
 protected:
  // Four frames of 0.1 s reach the end exactly, which is the moment that separates the two Until
  // kinds.
  static constexpr float kTime = 0.4f;
  // Well away from zero, so a routine that took the clock's time for its own elapsed time would
  // fail.
  static constexpr double kStartAt = 10.0;

  // Slow at first, fast in the middle: tells a curve blend from a linear one at every frame.
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  Rig rig{};
  int calls = 0;
  float seenByCallback = 0;

  // The base SetUp must run first, since it provides the runner, the panel and the canvas used
  // here. The values then go into Rig by position, so their order must follow its fields.
  void SetUp() override {
    UiAnimRig::SetUp();
    rig = {runner, panel, panelRect, panelGroup, &ease,
           MakeElement("Image", canvasObject, {50, 50})->AddComponent<Image>(),
           MakeElement("Text", canvasObject, {50, 50})->AddComponent<Text>()};
  }
  const Member& M() const { return GetParam(); }
  float Read() const { return M().read(rig); }
  // The value a member should show at fraction f of its duration. Linear members clamp f; curve
  // members use whatever the curve returns, even beyond 1. For a curve value of 1.2 and a scale
  // from 0.5 to 2.5 that is 2.5 * 1.2 + 0.5 * -0.2 = 2.9.
  float Expected(float f) const {
    if (M().blend == Blend::Linear) return M().from + (M().to - M().from) * std::clamp(f, 0.0f, 1.0f);
    const float c = ease.Evaluate(f);
    return M().to * c + M().from * (1 - c);
  }
  /// Starts the member so that its first write falls on the clock's `at` (after its wait).
  RoutineHandle StartAt(double at) {
    // The delayed scale starts at 9.75 for a first write at 10.0; the others, with no delay, start
    // at 10.0 itself.
    RunTo(at - M().delay);
    GUIAnimUtils::Action cb = [this] {
      ++calls;
      // Reading the property inside the callback shows whether the end value was already written
      // at that moment.
      seenByCallback = Read();
    };
    RoutineHandle h = runner->StartCoroutine(M().make(rig, M().from, M().to, std::move(cb), kTime));
    // Only the delayed member still has time to cover here.
    RunTo(at);
    return h;
  }
};

// Started at 10.0 with 0.4 s: the start value at 10.0, the blend of its kind at every frame up
// to 10.4, the end on the frame that ends it: 10.4 for "<" members, the first frame after 10.4
// for "<=" members (which still blend at 10.4, with f = 1, and have not called back yet).
TEST_P(GUIAnimMembers, TimelineFromTenSeconds) {
  StartAt(kStartAt);
  EXPECT_NEAR(Read(), M().from, 1e-3f) << "the first step writes the start value at once";
  for (int i = 1; i <= 3; ++i) {
    // Each frame is a quarter of the duration, so f is 0.25, 0.5 and 0.75.
    Frame(0.1);
    EXPECT_NEAR(Read(), Expected(0.25f * i), 1e-3f) << "at 10." << i;
    EXPECT_EQ(calls, 0);
  }
  Frame(0.1);  // 10.4
  // Holds for both kinds: Before members have just written the end value, UpTo members have
  // blended with f = 1, which may differ by a rounding error. Hence the tolerance, which the exact
  // check a frame later drops.
  EXPECT_NEAR(Read(), M().to, 1e-4f);
  EXPECT_EQ(calls, M().until == Until::Before ? 1 : 0) << "at exactly 10.4";
  Frame(0.1);  // 10.5
  EXPECT_EQ(Read(), M().to) << "the final write is the exact end value";
  EXPECT_EQ(calls, 1);
  Frame(0.1);
  EXPECT_EQ(calls, 1) << "a routine ends once";
}

TEST_P(GUIAnimMembers, StartValueIsWrittenWhenStarted) {
  if (M().delay > 0) GTEST_SKIP() << "the delayed member writes after its wait (next test)";
  RunTo(kStartAt);
  // An empty callback is passed, so the table's members are also run without one.
  runner->StartCoroutine(M().make(rig, M().from, M().to, {}, kTime));
  EXPECT_NEAR(Read(), M().from, 1e-4f) << "before any frame has run";
}

// The callback reads the property: members that call back first see the last blend, the
// others already see the end value.
TEST_P(GUIAnimMembers, CallbackSeesTheFinalValueOnlyWhenItRunsSecond) {
  StartAt(kStartAt);
  for (int i = 0; i < 3; ++i) Frame(0.1);
  Frame(0.05);  // 10.35: f = 0.875
  // No other frame runs between this reading and the ending one, so a member that calls back first
  // must report exactly this number.
  const float lastBlend = Read();
  // Steps past 10.4 without landing on it, so both Until kinds end on this same frame.
  Frame(0.1);  // 10.45: over for every member
  ASSERT_EQ(calls, 1);
  if (M().ending == Ending::ValueFirst) {
    EXPECT_EQ(seenByCallback, M().to);
  } else {
    EXPECT_EQ(seenByCallback, lastBlend);
    // Guards the check above: if the last blend already equalled the end, the order could not be
    // told. For the first row it is -300 + 800 * 0.875 = 400, not 500.
    EXPECT_NE(seenByCallback, M().to);
  }
  EXPECT_EQ(Read(), M().to);
}

TEST_P(GUIAnimMembers, StoppedBeforeItsEndNeverCallsBackAndStaysPut) {
  const RoutineHandle h = StartAt(kStartAt);
  ASSERT_TRUE(h);
  Frame(0.1);
  const float frozen = Read();
  runner->StopCoroutine(h);
  // One second, well past the 0.4 s the routine would have needed.
  for (int i = 0; i < 10; ++i) Frame(0.1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Read(), frozen);
}

// A curve that rises to 1.2 halfway and settles at 1: curve members overshoot the end by 20 %
// of the distance, linear members never pass their end.
TEST_P(GUIAnimMembers, OvershootFollowsTheCurveOnlyForCurveMembers) {
  // Must come before the start. The zero slopes make 1.2 the peak of the curve at 0.5, not just a
  // point on the way up.
  ease = AnimationCurve({{0, 0, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}});
  StartAt(kStartAt);
  float furthest = 0;  // as a fraction of the distance from start to end
  for (int i = 0; i < 12; ++i) {
    // An eighth of the duration per frame, so the fourth frame lands on f = 0.5 and samples the
    // peak itself; coarser steps could miss it.
    Frame(0.05);
    // Dividing by the signed distance makes falling members count the same way: from 1500 to 300
    // the peak is 60, and -1440 / -1200 = 1.2.
    furthest = std::max(furthest, (Read() - M().from) / (M().to - M().from));
  }
  if (M().blend == Blend::Curve) {
    EXPECT_NEAR(furthest, 1.2f, 1e-3f);
  } else {
    EXPECT_LE(furthest, 1.0f + 1e-6f);
  }
  EXPECT_EQ(Read(), M().to);
}

// The row's name becomes part of the test's name, so it must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryMember, GUIAnimMembers, ::testing::ValuesIn(Members()),
                         [](const auto& info) { return info.param.name; });

// ---- the components each member keeps ----

class GUIAnimKeeps : public UiAnimRig {
 protected:
  static constexpr float kTime = 0.4f;
  // Runs 0.6 s, enough for a 0.4 s routine of either Until kind to write its end value.
  void RunOut() {
    for (int i = 0; i < 6; ++i) Frame(0.1);
  }
};

TEST_F(GUIAnimKeeps, AnchoredXKeepsTheYOfItsFirstStepEvenWhenMovedMeanwhile) {
  panelRect->SetAnchoredPosition({0, 120});
  runner->StartCoroutine(runner->AnimateGUIXAnchoredPosCoroutine(panelRect, 0, 300, {}, kTime));
  // The first step has already run inside StartCoroutine and taken y = 120, so this change comes
  // too late to be kept.
  panelRect->SetAnchoredY(-500);
  Frame(0.1);
  EXPECT_FLOAT_EQ(panelRect->anchoredPosition().y, 120);
  // Moved a second time to show that the later writes, including the final one, put y back as
  // well.
  panelRect->SetAnchoredY(-500);
  RunOut();
  EXPECT_EQ(panelRect->anchoredPosition(), (Vec2{300, 120}));
}

TEST_F(GUIAnimKeeps, AnchoredYKeepsTheXOfItsFirstStep) {
  panelRect->SetAnchoredPosition({-70, 0});
  runner->StartCoroutine(runner->AnimateGUIYAnchoredPosCoroutine(panelRect, 0, 300, {}, kTime));
  panelRect->SetAnchoredX(450);
  RunOut();
  EXPECT_EQ(panelRect->anchoredPosition(), (Vec2{-70, 300}));
}

TEST_F(GUIAnimKeeps, ScreenLocalPosActivatesTheObjectAndZeroesZ) {
  panel->SetLocalPosition({0, 0, 7});
  // The routine runs on the runner and not on the panel, so it can start while the panel is
  // inactive and switch it on in its first step.
  panel->SetActive(false);
  runner->StartCoroutine(runner->AnimateGUIScreenLocalPosCoroutine(panel, {10, 20}, {30, 60}, {}, kTime));
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(panel->localPosition(), (Vec3{10, 20, 0}));
  RunOut();
  EXPECT_EQ(panel->localPosition(), (Vec3{30, 60, 0}));
}

TEST_F(GUIAnimKeeps, WorldPositionMembersKeepTheOtherAxisAndZeroZ) {
  const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
  struct Case {
    const char* name;
    std::function<Routine()> make;
    Vec3 end;
  };
  // The x and y are unlike any animated value, and z is not zero, so a kept axis and a cleared z
  // can both be recognised.
  const Vec3 at{333, 777, 5};
  const std::vector<Case> cases = {
      {"x curve", [&] { return runner->AnimateGUIXScreenPosCoroutine(panelRect, 0, 100, {}, &linear, kTime); },
       {100, at.y, 0}},
      {"x linear", [&] { return runner->AnimateGUIXScreenPosCoroutine(panel, 0, 100, {}, kTime); },
       {100, at.y, 0}},
      {"y curve", [&] { return runner->AnimateGUIYScreenPosCoroutine(panel, 0, 100, {}, &linear, kTime); },
       {at.x, 100, 0}},
      {"y linear", [&] { return runner->AnimateGUIYScreenPosCoroutine(panel, 0, 100, {}, kTime); },
       {at.x, 100, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from the same place; the previous case has left the panel at its own end.
    panel->SetPosition(at);
    runner->StartCoroutine(c.make());
    panel->SetPosition({-1, -1, 9});  // moved meanwhile: the kept axis comes back
    RunOut();
    const Vec3 p = panel->position();
    EXPECT_NEAR(p.x, c.end.x, 1e-3f);
    EXPECT_NEAR(p.y, c.end.y, 1e-3f);
    EXPECT_NEAR(p.z, 0, 1e-6f);
  }
}

TEST_F(GUIAnimKeeps, TwoDimensionalScaleLeavesZAtZero) {
  panel->SetLocalScale({1, 1, 1});
  // Both scales need their type spelled out to select the two-axis overload, which has no z to
  // write and so sets it to 0.
  runner->StartCoroutine(runner->AnimateGUIScaleCoroutine(panel, Vec2{1, 2}, Vec2{3, 4}, {}, kTime));
  EXPECT_EQ(panel->localScale(), (Vec3{1, 2, 0}));
  RunOut();
  EXPECT_EQ(panel->localScale(), (Vec3{3, 4, 0}));
}

TEST_F(GUIAnimKeeps, UniformScalesKeepTheZOfTheirFirstStep) {
  const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
  const std::vector<std::pair<const char*, std::function<Routine()>>> cases = {
      {"linear", [&] { return runner->AnimateGUIScaleCoroutine(panel, 1, 2, {}, kTime); }},
      {"curve", [&] { return runner->AnimateGUIScaleCoroutine(panel, 1, 2, {}, &linear, kTime); }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    panel->SetLocalScale({5, 6, 3});
    runner->StartCoroutine(make());
    EXPECT_EQ(panel->localScale(), (Vec3{1, 1, 3}));
    // Only z = 3, present at the start, may return; the 8 must be overwritten.
    panel->SetLocalScale({5, 6, 8});
    RunOut();
    EXPECT_EQ(panel->localScale(), (Vec3{2, 2, 3}));
  }
}

TEST_F(GUIAnimKeeps, DelayedScaleTakesZWhenItsWaitEnds) {
  const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
  panel->SetLocalScale({5, 6, 3});
  runner->StartCoroutine(runner->AnimateGUIScaleCoroutine(panel, 1, 2, {}, &linear, 0.25f, kTime));
  EXPECT_EQ(panel->localScale(), (Vec3{5, 6, 3})) << "nothing is written during the wait";
  // The wait is still running, so z has not been taken yet. This 4 is the value that should last,
  // not the 3 from before the start.
  panel->SetLocalScale({5, 6, 4});
  Frame(0.1);
  Frame(0.1);
  EXPECT_EQ(panel->localScale(), (Vec3{5, 6, 4}));
  Frame(0.1);  // 0.3: the wait is over, the first write
  EXPECT_EQ(panel->localScale(), (Vec3{1, 1, 4}));
  // Now the first write has happened and z is fixed at 4, so the 9 is overwritten by the next
  // frame.
  panel->SetLocalScale({5, 6, 9});
  RunOut();
  EXPECT_EQ(panel->localScale(), (Vec3{2, 2, 4}));
}

TEST_F(GUIAnimKeeps, RectSizeBlendsBothSides) {
  const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
  runner->StartCoroutine(runner->AnimateGUIRectSizeCoroutine(panelRect, {100, 50}, {300, 250}, {},
                                                             &linear, kTime));
  Frame(0.1);
  Frame(0.1);
  // Two frames are half of the duration: 100 + 200 * 0.5 = 200 wide and 50 + 200 * 0.5 = 150 high.
  EXPECT_NEAR(panelRect->sizeDelta().x, 200, 1e-3f);
  EXPECT_NEAR(panelRect->sizeDelta().y, 150, 1e-3f);
  RunOut();
  EXPECT_EQ(panelRect->sizeDelta(), (Vec2{300, 250}));
}

// The fades put back the red, green and blue of their first step on every frame.
TEST_F(GUIAnimKeeps, FadesRestoreTheColourOfTheirFirstStep) {
  Image* image = MakeElement("Image", canvasObject, {50, 50})->AddComponent<Image>();
  Text* text = MakeElement("Text", canvasObject, {50, 50})->AddComponent<Text>();
  const Color first{0.2f, 0.4f, 0.6f, 1};
  const std::vector<std::pair<Graphic*, std::function<Routine()>>> cases = {
      {image, [&] { return runner->AnimateGUIAlphaCoroutine(image, 1, 0, {}, kTime); }},
      {text, [&] { return runner->AnimateGUIAlphaCoroutine(text, 1, 0, {}, kTime); }},
  };
  for (const auto& [graphic, make] : cases) {
    graphic->SetColor(first);
    runner->StartCoroutine(make());
    // Stands for other code tinting the graphic during a fade: the next frame brings back the
    // first colour with its own alpha.
    graphic->SetColor({1, 0, 0, 1});
    Frame(0.1);
    const Color c = graphic->color();
    // Compares the three colour parts alone, since the alpha has moved on to 1 - 0.25 = 0.75.
    EXPECT_EQ((Vec3{c.r, c.g, c.b}), (Vec3{first.r, first.g, first.b}));
    EXPECT_NEAR(c.a, 0.75f, 1e-4f);
    // Tinted once more, so the final write must restore the colour too and not only set the alpha.
    graphic->SetColor({0, 1, 0, 1});
    RunOut();
    EXPECT_EQ(graphic->color(), (Color{first.r, first.g, first.b, 0}));
  }
}

// ---- delayed calls and loops ----

TEST_F(GUIAnimKeeps, DelayCallRunsOnceOnTheFirstFrameItsTimeIsUp) {
  RunTo(10.0);
  int calls = 0;
  double calledAt = 0;
  runner->StartCoroutine(runner->DelayCall(
      [&] {
        ++calls;
        calledAt = Now();
      },
      0.25f));
  EXPECT_EQ(calls, 0) << "never at once, even when started outside a frame";
  Frame(0.1);
  // Now at 10.2, still short of 10.25. The next frame, 10.3, is the first on which the time is up,
  // so the call comes 0.05 s after its nominal moment.
  Frame(0.1);
  EXPECT_EQ(calls, 0);
  Frame(0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(calledAt, 10.3, 1e-9);
  for (int i = 0; i < 5; ++i) Frame(0.1);
  EXPECT_EQ(calls, 1);
}

TEST_F(GUIAnimKeeps, DelayCallWithoutActionJustEnds) {
  runner->StartCoroutine(runner->DelayCall({}, 0.1f));
  Frame(0.2);
  SUCCEED();
}

// Each leg blends up to and including its duration, the frame after swaps the ends, and the
// frame after that starts the next leg at its start value.
TEST_F(GUIAnimKeeps, LoopingScaleSwapsItsEndsEveryLeg) {
  RunTo(10.0);
  // A leg takes six frames here: four to cover 0.4 s, one to swap the ends and one to start the
  // next leg. The starts are thus at 10.0, 10.6 and 11.2, and the full cycle lasts 1.2 s, not 0.8.
  const RoutineHandle h = runner->StartCoroutine(
      runner->AnimateScaleLoopingCoroutine(panel, {1, 1, 1}, {2, 3, 4}, 0.4f));
  const std::vector<Vec3> expected = {
      {1, 1, 1},          // 10.0
      {1.25f, 1.5f, 1.75f}, {1.5f, 2, 2.5f}, {1.75f, 2.5f, 3.25f},
      {2, 3, 4},          // 10.4: f = 1 still blends
      {2, 3, 4},          // 10.5: over, ends swapped, nothing written
      {2, 3, 4},          // 10.6: the second leg starts from the old end
      {1.75f, 2.5f, 3.25f}, {1.5f, 2, 2.5f}, {1.25f, 1.5f, 1.75f},
      {1, 1, 1},          // 11.0
      {1, 1, 1},          // 11.1: swapped back
      {1, 1, 1},          // 11.2: third leg starts
      {1.25f, 1.5f, 1.75f},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Entry 0 is the state straight after the start, before a frame has run.
    if (i > 0) Frame(0.1);
    SCOPED_TRACE("frame " + std::to_string(i));
    const Vec3 s = panel->localScale();
    EXPECT_NEAR(s.x, expected[i].x, 1e-4f);
    EXPECT_NEAR(s.y, expected[i].y, 1e-4f);
    EXPECT_NEAR(s.z, expected[i].z, 1e-4f);
  }
  // The loop doesn't end by itself, so it has to be stopped through its handle.
  runner->StopCoroutine(h);
  const Vec3 frozen = panel->localScale();
  Frame(0.1);
  EXPECT_EQ(panel->localScale(), frozen);
}

// The turn per frame is speed times the physics step, whatever the frame's length.
TEST_F(GUIAnimKeeps, RotationAddsSpeedTimesThePhysicsStepPerFrame) {
  constexpr float kSpeed = -90;
  // If the physics step were 0.02 s, this would be -90 * 0.02 = -1.8 for a frame of any length.
  const float perFrame = kSpeed * static_cast<float>(GameClock::kFixedStep);
  panel->SetLocalRotation(10);
  const RoutineHandle h = runner->StartCoroutine(runner->RotateLoopingGUIElement(panel, kSpeed));
  EXPECT_NEAR(panel->localRotation(), 10 + perFrame, 1e-4f) << "the first step turns at once";
  float expected = 10 + perFrame;
  // The lengths differ by a factor of 100, so a turn scaled by the frame's own length would drift
  // from the expected sum at once.
  for (const double dt : {0.005, 0.1, 1.0 / 60, 0.033, 0.1, 0.001}) {
    Frame(dt);
    expected += perFrame;
    EXPECT_NEAR(panel->localRotation(), expected, 1e-3f) << "after a frame of " << dt;
  }
  runner->StopCoroutine(h);
  Frame(0.1);
  EXPECT_NEAR(panel->localRotation(), expected, 1e-3f);
}

// A factor outside 0 to 1 extends the line beyond its ends: 2 + 2 * 1.5 = 5 and 2 + 2 * -0.5 = 1.
// The vector version does the same for each component.
TEST(GUIAnimLerp, IsUnclamped) {
  EXPECT_FLOAT_EQ(GUIAnimUtils::Lerp(2.0f, 4.0f, 1.5f), 5);
  EXPECT_FLOAT_EQ(GUIAnimUtils::Lerp(2.0f, 4.0f, -0.5f), 1);
  const Vec3 v = GUIAnimUtils::Lerp(Vec3{0, 0, 0}, Vec3{2, 4, 6}, 1.5f);
  EXPECT_EQ(v, (Vec3{3, 6, 9}));
}

}  // namespace
}  // namespace glint
