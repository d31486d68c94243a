#include "ui/screens/GameElements.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/anim/GUIAnimUtils.h"

namespace glint {

void GameElements::SetPaused(bool paused) {
  if (pauseImage) pauseImage->SetSprite(pauseSprites[paused ? 1 : 0]);
}

void GameElements::Toggle(bool show, bool animated, float delay, Action /*finishEvent*/) {
  if (!BeginMenuToggle(show, animated)) return;
  GameObject& self = ElementsContainer();
  GUIAnimUtils* runner = UIAnimUtils();
  if (!runner) return;
  if (show) {
    DelayCall(
        [this, runner, &self] {
          self.SetActive(true);
          if (pauseContainer)
            Anim(runner->AnimateGUIXAnchoredPosCoroutine(pauseContainer, pauseContainer->size().x, 0, {}, kSlideTime));
          if (scoreContainer)
            Anim(runner->AnimateGUIXAnchoredPosCoroutine(scoreContainer, -scoreContainer->size().x, 0, {}, kSlideTime));
        },
        delay);
    return;
  }
  if (pauseContainer)
    Anim(runner->AnimateGUIXAnchoredPosCoroutine(pauseContainer, 0, pauseContainer->size().x, {}, kSlideTime));
  // The display goes off when the score block has left.
  Action off = [&self] { self.SetActive(false); };
  if (scoreContainer)
    Anim(runner->AnimateGUIXAnchoredPosCoroutine(scoreContainer, 0, -scoreContainer->size().x, std::move(off), kSlideTime));
  else
    off();
}

void GameElements::VisitReferences(ReferenceVisitor& visit) {
  BaseMenuElements::VisitReferences(visit);
  visit(scoreContainer);
  visit(scoreText);
  visit(pauseContainer);
  visit(pauseImage);
}

}  // namespace glint
