/*
 * Runs UI animations as coroutines built on one shared loop, Animate, which reads the scene clock,
 * writes a blended value, yields a frame and hands over to Finish once the duration test fails. A
 * finite member first reads the axis or colour it has to keep, then gives Animate one lambda for
 * the blended value and one for the exact end value. The looping members have loops of their own
 * and go on until stopped from outside. Start times, kept values and raw element pointers live in
 * each routine, not in the component, so two routines on one element don't know of each other and
 * the later write wins.
 */
#include "ui/anim/GUIAnimUtils.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace glint {

namespace {

// How a member tests whether its time is up, and when its end callback runs.
enum class Until : unsigned char { Before, UpTo };  // elapsed < duration, elapsed <= duration
// With CallbackFirst, whatever the callback writes to the animated property is overwritten by the
// end value, and the element must still exist after the callback. With ValueFirst the callback
// finds the element at its end value and may change it.
enum class Ending : unsigned char { CallbackFirst, ValueFirst };

// The two tests differ only when elapsed equals duration. For a zero duration, Before ends without
// a single blended write, while UpTo writes once and needs the clock to move on before it ends.
bool Running(Until until, float elapsed, float duration) {
  return until == Until::Before ? elapsed < duration : elapsed <= duration;
}

// The clamped fraction of the duration; a zero duration counts as over.
float Fraction(float elapsed, float duration) {
  // The test also catches a negative duration and keeps the division from seeing zero. For
  // example, 0.1 s of 0.4 s gives 0.25.
  return duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
}

float LinearBlend(float start, float end, float elapsed, float duration) {
  return glint::Lerp(start, end, Fraction(elapsed, duration));
}

// The curve blend is not clamped: an overshooting curve overshoots the element.
float CurveBlend(float start, float end, const AnimationCurve* ac, float elapsed, float duration) {
  // The fraction itself stays within 0 to 1 while Animate's loop runs; it is the curve's result
  // that can leave that range.
  const float f = duration > 0 ? elapsed / duration : 1.0f;
  // Without a curve the blend is linear. With start 50, end 100 and a curve value of 1.1, the
  // result is 100 * 1.1 + 50 * -0.1 = 105, which is 5 past the end.
  return GUIAnimUtils::Lerp(start, end, ac ? ac->Evaluate(f) : f);
}

// The end value is written whether or not there is a callback; an empty action is skipped.
void Finish(Ending ending, const std::function<void()>& action, auto&& writeEnd) {
  if (ending == Ending::CallbackFirst && action) action();
  writeEnd();
  if (ending == Ending::ValueFirst && action) action();
}

// The shared shape of every finite member: `write(elapsed)` puts the blended value on the
// element, `writeEnd()` the exact end value.
template <class Write, class WriteEnd>
Routine Animate(const GameClock& clock, float duration, Until until, Ending ending,
                std::function<void()> action, Write write, WriteEnd writeEnd) {
  // The start is held as a double and subtracted before narrowing to float, so short elapsed times
  // stay precise even when the clock has run for long. The clock is held by reference and must
  // outlive the routine.
  const double startTime = clock.Time();
  for (;;) {
    const float elapsed = static_cast<float>(clock.Time() - startTime);
    // The test comes before the write, so a late frame never blends past the end. With a duration
    // of 0.4 under Before and frames at 0, 0.15, 0.3 and 0.45, the first three write blended
    // values and the fourth breaks out to Finish.
    if (!Running(until, elapsed, duration)) break;
    write(elapsed);
    co_await NextFrame{};
  }
  // This runs in the same step in which the test failed, with no extra frame. It also corrects the
  // last blended value, which falls short of the end, or misses it when the curve doesn't finish
  // at 1.
  Finish(ending, action, writeEnd);
}

}  // namespace

// ---- anchored position ----

Routine GUIAnimUtils::AnimateGUIXAnchoredPosCoroutine(RectTransform* trans, float startX, float endX,
                                                      Action endAction, float animTime) {
  // y is read once and written back at every step, so any change made to y meanwhile is undone.
  // Running the x and y members together on one element makes each reset the other's axis.
  const float y = trans->anchoredPosition().y;
  co_await Animate(
      scene().clock(), animTime, Until::Before, Ending::CallbackFirst, std::move(endAction),
      [=](float e) { trans->SetAnchoredPosition({LinearBlend(startX, endX, e, animTime), y}); },
      [=] { trans->SetAnchoredPosition({endX, y}); });
}

Routine GUIAnimUtils::AnimateGUIXAnchoredPosCoroutine(RectTransform* trans, float startX, float endX,
                                                      Action endAction, const AnimationCurve* ac,
                                                      float totalTime) {
  const float y = trans->anchoredPosition().y;
  // The lambdas copy the curve pointer, not the curve, so changes to the curve's keys during the
  // slide take effect at the next step.
  co_await Animate(
      scene().clock(), totalTime, Until::Before, Ending::CallbackFirst, std::move(endAction),
      [=](float e) { trans->SetAnchoredPosition({CurveBlend(startX, endX, ac, e, totalTime), y}); },
      [=] { trans->SetAnchoredPosition({endX, y}); });
}

Routine GUIAnimUtils::AnimateGUIYAnchoredPosCoroutine(RectTransform* trans, float startY, float endY,
                                                      Action endAction, float animTime) {
  // x is the kept axis here. Going from -200 to 0 in 0.4 s, the step at 0.1 s writes y = -150.
  const float x = trans->anchoredPosition().x;
  co_await Animate(
      scene().clock(), animTime, Until::Before, Ending::CallbackFirst, std::move(endAction),
      [=](float e) { trans->SetAnchoredPosition({x, LinearBlend(startY, endY, e, animTime)}); },
      [=] { trans->SetAnchoredPosition({x, endY}); });
}

// ---- local and world positions ----

Routine GUIAnimUtils::AnimateGUIScreenLocalPosCoroutine(GameObject* obj, Vec2 startVector,
                                                        Vec2 endVector, Action endAction,
                                                        float animTime) {
  // Activation and the first position write happen in the same step, so a hidden object doesn't
  // wait a frame at its old place. Nothing here deactivates it again.
  obj->SetActive(true);
  co_await Animate(
      scene().clock(), animTime, Until::Before, Ending::CallbackFirst, std::move(endAction),
      [=](float e) {
        // Both axes use the same fraction, so the element travels in a straight line.
        obj->SetLocalPosition({LinearBlend(startVector.x, endVector.x, e, animTime),
                               LinearBlend(startVector.y, endVector.y, e, animTime), 0});
      },
      [=] { obj->SetLocalPosition({endVector.x, endVector.y, 0}); });
}

Routine GUIAnimUtils::AnimateGUIXScreenPosCoroutine(RectTransform* animTransf, float startX,
                                                    float endX, Action endAction,
                                                    const AnimationCurve* ac, float totalTime) {
  // The routine moves the element's game object in world space, not its anchored position, so
  // startX and endX must be world values.
  GameObject* obj = &animTransf->gameObject();
  const float y = obj->position().y;
  co_await Animate(
      scene().clock(), totalTime, Until::Before, Ending::ValueFirst, std::move(endAction),
      [=](float e) { obj->SetPosition({CurveBlend(startX, endX, ac, e, totalTime), y, 0}); },
      [=] { obj->SetPosition({endX, y, 0}); });
}

Routine GUIAnimUtils::AnimateGUIXScreenPosCoroutine(GameObject* obj, float startX, float endX,
                                                    Action endAction, float totalTime) {
  // Only y is kept from the current position; any z the object had is replaced by 0 from the first
  // write on.
  const float y = obj->position().y;
  co_await Animate(
      scene().clock(), totalTime, Until::Before, Ending::ValueFirst, std::move(endAction),
      [=](float e) { obj->SetPosition({LinearBlend(startX, endX, e, totalTime), y, 0}); },
      [=] { obj->SetPosition({endX, y, 0}); });
}

Routine GUIAnimUtils::AnimateGUIYScreenPosCoroutine(GameObject* obj, float startY, float endY,
                                                    Action endAction, const AnimationCurve* ac,
                                                    float totalTime) {
  const float x = obj->position().x;
  // The curve shapes y alone, and an overshoot is visible only during the move, as the last write
  // sets endY exactly before the callback runs.
  co_await Animate(
      scene().clock(), totalTime, Until::Before, Ending::ValueFirst, std::move(endAction),
      [=](float e) { obj->SetPosition({x, CurveBlend(startY, endY, ac, e, totalTime), 0}); },
      [=] { obj->SetPosition({x, endY, 0}); });
}

Routine GUIAnimUtils::AnimateGUIYScreenPosCoroutine(GameObject* obj, float startY, float endY,
                                                    Action endAction, float moveAnimTime) {
  const float x = obj->position().x;
  // Under UpTo, a step that lands exactly on moveAnimTime already writes endY, and the callback
  // then follows a frame later. The curve overload would finish within that same step.
  co_await Animate(
      scene().clock(), moveAnimTime, Until::UpTo, Ending::ValueFirst, std::move(endAction),
      [=](float e) { obj->SetPosition({x, LinearBlend(startY, endY, e, moveAnimTime), 0}); },
      [=] { obj->SetPosition({x, endY, 0}); });
}

// ---- scale ----

Routine GUIAnimUtils::AnimateGUIScaleCoroutine(GameObject* transform, Vec2 startScale,
                                               Vec2 endScale, Action animationEndAction,
                                               float totalTime) {
  co_await Animate(
      scene().clock(), totalTime, Until::Before, Ending::ValueFirst, std::move(animationEndAction),
      [=](float e) {
        // The z scale is left at 0 afterwards, so a uniform scale member started later on this
        // object reads 0 as the z it keeps.
        transform->SetLocalScale({LinearBlend(startScale.x, endScale.x, e, totalTime),
                                  LinearBlend(startScale.y, endScale.y, e, totalTime), 0});
      },
      [=] { transform->SetLocalScale({endScale.x, endScale.y, 0}); });
}

Routine GUIAnimUtils::AnimateGUIScaleCoroutine(GameObject* transform, float startScale,
                                               float endScale, Action animationEndAction,
                                               const AnimationCurve* ac, float delay,
                                               float totalTime) {
  // Nothing is written during the wait: the object keeps its current scale and jumps to startScale
  // only when the wait is over. A caller that wants the start size earlier must set it itself.
  co_await Seconds{delay};
  // After the wait it is the curve member, which takes z on its first step.
  co_await AnimateGUIScaleCoroutine(transform, startScale, endScale, std::move(animationEndAction), ac,
                                    totalTime);
}

Routine GUIAnimUtils::AnimateGUIScaleCoroutine(GameObject* transform, float startScale,
                                               float endScale, Action animationEndAction,
                                               float animTime) {
  // z is read before the first write and put back at every step, so only x and y change.
  const float z = transform->localScale().z;
  co_await Animate(
      scene().clock(), animTime, Until::UpTo, Ending::ValueFirst, std::move(animationEndAction),
      [=](float e) {
        const float s = LinearBlend(startScale, endScale, e, animTime);
        transform->SetLocalScale({s, s, z});
      },
      [=] { transform->SetLocalScale({endScale, endScale, z}); });
}

Routine GUIAnimUtils::AnimateGUIScaleCoroutine(GameObject* transform, float startScale,
                                               float endScale, Action animationEndAction,
                                               const AnimationCurve* ac, float totalTime) {
  const float z = transform->localScale().z;
  co_await Animate(
      scene().clock(), totalTime, Until::Before, Ending::ValueFirst, std::move(animationEndAction),
      [=](float e) {
        // One curve value serves both axes, which keeps the element's proportions equal even while
        // the curve overshoots.
        const float s = CurveBlend(startScale, endScale, ac, e, totalTime);
        transform->SetLocalScale({s, s, z});
      },
      [=] { transform->SetLocalScale({endScale, endScale, z}); });
}

// ---- alpha ----

Routine GUIAnimUtils::AnimateGUIAlphaCoroutine(CanvasGroup* canvasGroup, float startAlpha,
                                               float endAlpha, Action endAction,
                                               float fadeAnimTime) {
  // Only alpha changes: a group faded to 0 stays active, so a caller that wants it switched off
  // does that in endAction.
  co_await Animate(
      scene().clock(), fadeAnimTime, Until::UpTo, Ending::ValueFirst, std::move(endAction),
      [=](float e) { canvasGroup->alpha = LinearBlend(startAlpha, endAlpha, e, fadeAnimTime); },
      [=] { canvasGroup->alpha = endAlpha; });
}

namespace {
// Fades a graphic's alpha, putting back the red, green and blue it had on the first step.
Routine FadeGraphic(const GameClock& clock, Graphic* graphic, float startAlpha, float endAlpha,
                    std::function<void()> endAction, float duration) {
  // The colour is captured once, so a tint set by other code during the fade is overwritten at the
  // next step.
  const Color rgb = graphic->color();
  auto withAlpha = [rgb](float a) { return Color{rgb.r, rgb.g, rgb.b, a}; };
  co_await Animate(
      clock, duration, Until::UpTo, Ending::ValueFirst, std::move(endAction),
      [=](float e) { graphic->SetColor(withAlpha(LinearBlend(startAlpha, endAlpha, e, duration))); },
      [=] { graphic->SetColor(withAlpha(endAlpha)); });
}
}  // namespace

Routine GUIAnimUtils::AnimateGUIAlphaCoroutine(Image* imageComp, float startAlpha, float endAlpha,
                                               Action endAction, float fadeAnimTime) {
  // Image and Text share this path as Graphic pointers; the overloads exist so that callers can
  // pass either type directly.
  co_await FadeGraphic(scene().clock(), imageComp, startAlpha, endAlpha, std::move(endAction),
                     fadeAnimTime);
}

Routine GUIAnimUtils::AnimateGUIAlphaCoroutine(Text* textComp, float startAlpha, float endAlpha,
                                               Action endAction, float fadeAnimTime) {
  co_await FadeGraphic(scene().clock(), textComp, startAlpha, endAlpha, std::move(endAction),
                     fadeAnimTime);
}

// ---- size ----

Routine GUIAnimUtils::AnimateGUIRectSizeCoroutine(RectTransform* trans, Vec2 startSize,
                                                  Vec2 endSize, Action animationEndAction,
                                                  const AnimationCurve* ac, float totalTime) {
  co_await Animate(
      scene().clock(), totalTime, Until::Before, Ending::ValueFirst, std::move(animationEndAction),
      [=](float e) {
        // Width and height follow the same curve value, so an overshooting curve makes the element
        // briefly pass endSize on both axes.
        trans->SetSizeDelta({CurveBlend(startSize.x, endSize.x, ac, e, totalTime),
                             CurveBlend(startSize.y, endSize.y, ac, e, totalTime)});
      },
      [=] { trans->SetSizeDelta(endSize); });
}

// ---- timing and loops ----

Routine GUIAnimUtils::DelayCall(Action action, float delay) {
  co_await Seconds{delay};
  // An empty action still waits out the delay and then simply ends.
  if (action) action();
}

RoutineHandle CallNowOrAfter(GUIAnimUtils* runner, GUIAnimUtils::Action action, float delay) {
  // Delays closer to zero than this run at once instead of waiting a frame.
  constexpr float kImmediateDelay = 0.0001f;
  // The absolute value lets tiny negative delays run at once too: -0.00005 is immediate, while
  // -0.5 goes on to DelayCall.
  if (std::abs(delay) < kImmediateDelay) {
    if (action) action();
    // The empty handle tells the caller that there is nothing to remember or stop.
    return {};
  }
  // Without a runner a delayed action is dropped, although an immediate one above still runs.
  return runner ? runner->StartCoroutine(runner->DelayCall(std::move(action), delay)) : RoutineHandle{};
}

Routine GUIAnimUtils::AnimateScaleLoopingCoroutine(GameObject* transform, Vec3 startScale,
                                                   Vec3 endScale, float animTime) {
  const GameClock& clock = scene().clock();
  double startTime = clock.Time();
  for (;;) {
    const float elapsed = static_cast<float>(clock.Time() - startTime);
    // Each leg writes up to and including animTime. With animTime 1, a frame at 1.02 writes
    // nothing and swaps the ends, so the object holds its last blended scale for that frame.
    if (elapsed <= animTime) {
      transform->SetLocalScale(glint::Lerp(startScale, endScale, Fraction(elapsed, animTime)));
      co_await NextFrame{};
      continue;
    }
    // One leg done: swap the ends and start the next leg's clock on the next frame.
    std::swap(startScale, endScale);
    co_await NextFrame{};
    // The clock is read after the yield, so the next leg begins at elapsed 0 and writes the end it
    // has just reached. Time overrun by the last leg is not carried over.
    startTime = clock.Time();
  }
}

Routine GUIAnimUtils::RotateLoopingGUIElement(GameObject* targetTrans, float speed) {
  // A fixed angle per frame, tied to the physics step rather than the frame's length: the
  // turn looks faster at higher frame rates, as the menu always has.
  const float perFrame = speed * static_cast<float>(GameClock::kFixedStep);
  for (;;) {
    // The current angle is read afresh each frame, so a rotation set by other code is kept and
    // turned on from there. If the fixed step were 0.02 s, a speed of 50 would add 1 degree per
    // frame.
    targetTrans->SetLocalRotation(targetTrans->localRotation() + perFrame);
    co_await NextFrame{};
  }
}

}  // namespace glint
