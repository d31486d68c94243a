#pragma once
// The overlay over the tutorial run. This build shows and hides its frame only; the title,
// the hand and the instruction texts come with the guided tutorial.
#include "ui/screens/BaseMenuElements.h"

namespace glint {

class TutorialElements : public ComponentT<TutorialElements, BaseMenuElements> {
 public:
  /// A show waits `delay` s (a hide before then cancels it); `finishEvent` is not called.
  void Toggle(bool show, bool animated, float delay, Action finishEvent) override;
};

}  // namespace glint
