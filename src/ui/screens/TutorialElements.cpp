#include "ui/screens/TutorialElements.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/anim/GUIAnimUtils.h"

namespace glint {

namespace {
float HeightOf(const RectTransform* rt) { return rt ? rt->rect().height : 0; }
RectTransform* RectOf(const Text* text) { return text ? text->rectTransform() : nullptr; }
}  // namespace

void TutorialElements::VisitReferences(ReferenceVisitor& visit) {
  BaseMenuElements::VisitReferences(visit);
  visit(tutorialTitleContainer);
  visit(bottomContainer);
  visit(handContainer);
  visit(tutorialHandImages[0]);
  visit(tutorialHandImages[1]);
  visit(tutorialTexts);
}

void TutorialElements::Toggle(bool show, bool animated, float delay, Action /*finishEvent*/) {
  if (!BeginMenuToggle(show, animated)) return;
  GUIAnimUtils* anim = UIAnimUtils();
  if (show) {
    for (Text* text : tutorialTexts)
      if (text) text->gameObject().SetActive(false);
    DelayCall([this] { ShowElements(); }, delay);
    return;
  }
  if (!anim) {
    ElementsContainer().SetActive(false);
    return;
  }
  if (tutorialTitleContainer)
    Anim(anim->AnimateGUIYAnchoredPosCoroutine(tutorialTitleContainer, 0, HeightOf(tutorialTitleContainer), {},
                                               kSlideTime));
  if (bottomContainer) {
    Anim(anim->AnimateGUIYAnchoredPosCoroutine(bottomContainer, 0, -HeightOf(bottomContainer),
                                               [this] { ElementsContainer().SetActive(false); }, kSlideTime));
  } else {
    ElementsContainer().SetActive(false);
  }
  if (handContainer) Anim(anim->AnimateGUIScaleCoroutine(&handContainer->gameObject(), 1.0f, 0.0f, {}, kHandScaleTime));
  for (Text* text : tutorialTexts) {
    if (!text) continue;
    RectTransform* rt = RectOf(text);
    if (rt) Anim(anim->AnimateGUIYAnchoredPosCoroutine(rt, 0, HeightOf(rt), {}, kSlideTime));
    Anim(anim->AnimateGUIAlphaCoroutine(text, 1, 0, {}, kTextFadeTime));
  }
}

void TutorialElements::ShowElements() {
  ElementsContainer().SetActive(true);
  GUIAnimUtils* anim = UIAnimUtils();
  if (!anim) return;
  if (tutorialTitleContainer)
    Anim(anim->AnimateGUIYAnchoredPosCoroutine(tutorialTitleContainer, HeightOf(tutorialTitleContainer), 0, {},
                                               kSlideTime));
  if (bottomContainer)
    Anim(anim->AnimateGUIYAnchoredPosCoroutine(bottomContainer, -HeightOf(bottomContainer), 0, {}, kSlideTime));
  if (handContainer) Anim(anim->AnimateGUIScaleCoroutine(&handContainer->gameObject(), 0.0f, 1.0f, {}, kHandScaleTime));
  for (Text* text : tutorialTexts) {
    RectTransform* rt = RectOf(text);
    if (rt) Anim(anim->AnimateGUIYAnchoredPosCoroutine(rt, HeightOf(rt), 0, {}, kSlideTime));
  }
}

void TutorialElements::TogglePressedHandTutorial(bool pressed) {
  if (tutorialHandImages[0]) tutorialHandImages[0]->SetActive(!pressed);
  if (tutorialHandImages[1]) tutorialHandImages[1]->SetActive(pressed);
}

void TutorialElements::ToggleTutorialText(int index) {
  const int n = static_cast<int>(tutorialTexts.size());
  if (n == 0) return;
  const auto wrap = [n](int i) { return ((i % n) + n) % n; };
  Text* show = tutorialTexts[static_cast<std::size_t>(wrap(index))];
  Text* hide = tutorialTexts[static_cast<std::size_t>(wrap(index + 1))];
  if (!show || !hide) return;
  show->gameObject().SetActive(true);
  hide->gameObject().SetActive(true);
  GUIAnimUtils* anim = UIAnimUtils();
  if (!anim) return;
  if (hide->gameObject().activeInHierarchy()) {
    Anim(anim->AnimateGUIAlphaCoroutine(
        hide, 1, 0,
        [this, hide, show] {
          hide->gameObject().SetActive(false);
          show->gameObject().SetActive(true);
          if (GUIAnimUtils* a = UIAnimUtils()) Anim(a->AnimateGUIAlphaCoroutine(show, 0, 1, {}, kTextFadeTime));
        },
        kTextFadeTime));
    return;
  }
  hide->gameObject().SetActive(false);
  show->gameObject().SetActive(true);
  Anim(anim->AnimateGUIAlphaCoroutine(show, 0, 1, {}, kTextFadeTime));
}

}  // namespace glint
