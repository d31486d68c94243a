#pragma once
// The overlay over the tutorial run: a title that comes down from the top, a block at the
// bottom (with the control that ends the demonstration and starts a run), a hand that shows
// when the demonstration presses and lets go, and instruction texts that take turns. The
// tutorial run drives the hand and the texts through the UI controller.
#include <vector>

#include "ui/screens/BaseMenuElements.h"

namespace glint {

class RectTransform;
class Text;

class TutorialElements : public ComponentT<TutorialElements, BaseMenuElements> {
 public:
  /// Entry and exit durations, seconds: the slides, the hand's scale, a text's fade.
  static constexpr float kSlideTime = 0.6f;
  static constexpr float kHandScaleTime = 0.4f;
  static constexpr float kTextFadeTime = 0.4f;

  // ---- scene-configured ----
  RectTransform* tutorialTitleContainer = nullptr;
  RectTransform* bottomContainer = nullptr;
  RectTransform* handContainer = nullptr;
  /// 0: the hand at rest, 1: the hand pressing.
  GameObject* tutorialHandImages[2] = {nullptr, nullptr};
  /// The instruction texts; the tutorial run uses 0 and 1.
  std::vector<Text*> tutorialTexts;

  /// A show waits `delay` s (a hide before then cancels it); `finishEvent` is not called.
  void Toggle(bool show, bool animated, float delay, Action finishEvent) override;
  /// The pressing hand when `pressed`, else the resting one.
  void TogglePressedHandTutorial(bool pressed);
  /// Cross-fades to text `index` (modulo the number of texts) from the next one.
  void ToggleTutorialText(int index);

  void VisitReferences(ReferenceVisitor& visit) override;

 private:
  void ShowElements();
};

}  // namespace glint
