#pragma once
// The UI's animation runner: builds timed routines that move, scale, resize, fade, rotate or
// delay UI elements. A caller builds a routine with one of these members and starts it on this
// component (screens do it through their Anim), so routines keep running while the screens'
// own objects come and go; stopping one freezes its element where the last step put it and
// skips its end callback.
//
// Every routine writes its start value on its first step, which runs when it is started.
// Two blends: linear (clamped fraction of the duration) and curve (end * c + start * (1 - c)
// with c = curve(fraction), unclamped, so an overshooting curve overshoots). Members differ in
// the duration test (strict "<" or not "<=") and in whether the end callback runs before or
// after the final value is written; each member's comment says which.
//
// Curves are passed by pointer: they belong to the screens that configure them and outlive the
// routines (a copy would allocate on every start).
#include <functional>

#include "platform/Math.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/Component.h"

namespace glint {

class CanvasGroup;
class Image;
class RectTransform;
class Text;

class GUIAnimUtils : public ComponentT<GUIAnimUtils> {
 public:
  using Action = std::function<void()>;

  /// b * t + a * (1 - t), unclamped.
  static float Lerp(float a, float b, float t) { return b * t + a * (1 - t); }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return b * t + a * (1 - t); }

  // ---- anchored position (x or y; the other axis kept from the first step) ----
  /// Linear, "<", callback then final value.
  Routine AnimateGUIXAnchoredPosCoroutine(RectTransform* trans, float startX, float endX,
                                          Action endAction, float animTime);
  /// Curve, "<", callback then final value (the pop-up slides).
  Routine AnimateGUIXAnchoredPosCoroutine(RectTransform* trans, float startX, float endX,
                                          Action endAction, const AnimationCurve* ac,
                                          float totalTime);
  /// Linear, "<", callback then final value.
  Routine AnimateGUIYAnchoredPosCoroutine(RectTransform* trans, float startY, float endY,
                                          Action endAction, float animTime);

  // ---- local and world positions ----
  /// Activates `obj` on the first step; local x, y from the blend, z = 0. Linear, "<",
  /// callback then final value.
  Routine AnimateGUIScreenLocalPosCoroutine(GameObject* obj, Vec2 startVector, Vec2 endVector,
                                            Action endAction, float animTime);
  /// World x (screen pixels); world y kept, z = 0. Curve, "<", final value then callback.
  Routine AnimateGUIXScreenPosCoroutine(RectTransform* animTransf, float startX, float endX,
                                        Action endAction, const AnimationCurve* ac,
                                        float totalTime);
  /// World x of a UI element's object; y kept, z = 0. Linear, "<", final value then callback.
  Routine AnimateGUIXScreenPosCoroutine(GameObject* obj, float startX, float endX,
                                        Action endAction, float totalTime);
  /// World y; x kept, z = 0. Curve, "<", final value then callback.
  Routine AnimateGUIYScreenPosCoroutine(GameObject* obj, float startY, float endY,
                                        Action endAction, const AnimationCurve* ac,
                                        float totalTime);
  /// World y; x kept, z = 0. Linear, "<=", final value then callback.
  Routine AnimateGUIYScreenPosCoroutine(GameObject* obj, float startY, float endY,
                                        Action endAction, float moveAnimTime);

  // ---- scale ----
  /// Local scale x, y from the 2D blend; z set to 0. Linear, "<", final value then callback.
  Routine AnimateGUIScaleCoroutine(GameObject* transform, Vec2 startScale, Vec2 endScale,
                                   Action animationEndAction, float totalTime);
  /// Waits `delay` s, then uniform x = y; z as when the wait ended. Curve, "<", final value
  /// then callback.
  Routine AnimateGUIScaleCoroutine(GameObject* transform, float startScale, float endScale,
                                   Action animationEndAction, const AnimationCurve* ac,
                                   float delay, float totalTime);
  /// Uniform x = y; z as on the first step. Linear, "<=", final value then callback.
  Routine AnimateGUIScaleCoroutine(GameObject* transform, float startScale, float endScale,
                                   Action animationEndAction, float animTime);
  /// Uniform x = y; z as on the first step. Curve, "<", final value then callback.
  Routine AnimateGUIScaleCoroutine(GameObject* transform, float startScale, float endScale,
                                   Action animationEndAction, const AnimationCurve* ac,
                                   float totalTime);

  // ---- alpha (linear, "<=", final value then callback) ----
  Routine AnimateGUIAlphaCoroutine(CanvasGroup* canvasGroup, float startAlpha, float endAlpha,
                                   Action endAction, float fadeAnimTime);
  /// Red, green and blue are read on the first step and written back unchanged every step.
  Routine AnimateGUIAlphaCoroutine(Image* imageComp, float startAlpha, float endAlpha,
                                   Action endAction, float fadeAnimTime);
  Routine AnimateGUIAlphaCoroutine(Text* textComp, float startAlpha, float endAlpha,
                                   Action endAction, float fadeAnimTime);

  // ---- size ----
  /// Size delta. Curve, "<", final value then callback.
  Routine AnimateGUIRectSizeCoroutine(RectTransform* trans, Vec2 startSize, Vec2 endSize,
                                      Action animationEndAction, const AnimationCurve* ac,
                                      float totalTime);

  // ---- timing and loops ----
  /// Waits `delay` s of game time, then invokes `action` once.
  Routine DelayCall(Action action, float delay);
  /// Local scale back and forth between the two forever (linear, "<=" per leg).
  Routine AnimateScaleLoopingCoroutine(GameObject* transform, Vec3 startScale, Vec3 endScale,
                                       float animTime);
  /// Adds speed * (physics step length) degrees to the local z rotation every frame, forever.
  Routine RotateLoopingGUIElement(GameObject* targetTrans, float speed);
};

/// Runs `action` at once when |delay| < 0.0001 (so a zero delay does not wait a frame), else
/// starts `runner`'s DelayCall with it (nothing without a runner). Returns the started
/// routine's handle, or no handle when nothing was started.
RoutineHandle CallNowOrAfter(GUIAnimUtils* runner, GUIAnimUtils::Action action, float delay);

}  // namespace glint
