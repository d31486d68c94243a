#include "ui/screens/TutorialElements.h"

#include "platform/core/GameObject.h"

namespace glint {

void TutorialElements::Toggle(bool show, bool animated, float delay, Action /*finishEvent*/) {
  CheckClearAnimations();
  SetShowing(show);
  if (!show || !animated) {
    ElementsContainer().SetActive(show);
    return;
  }
  DelayCall([this] { ElementsContainer().SetActive(true); }, delay);
}

}  // namespace glint
