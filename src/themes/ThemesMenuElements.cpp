#include "themes/ThemesMenuElements.h"

#include <string>

#include "persistence/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/screens/ScreenInput.h"

namespace glint {

void ThemesMenuElements::Toggle(bool show, bool animated, float delay, Action finishEvent) {
  CheckClearAnimations();
  SetShowing(show);
  SetTakesPointer(ElementsContainer(), show);
  if (!show || !animated) {
    ElementsContainer().SetActive(show);
    if (finishEvent) finishEvent();
    return;
  }
  DelayCall(
      [this, finishEvent = std::move(finishEvent)] {
        UpdateShopCredits();
        ElementsContainer().SetActive(true);
        if (finishEvent) finishEvent();
      },
      delay);
}

void ThemesMenuElements::UpdateShopCredits() {
  if (creditsText) creditsText->SetText(std::to_string(DataManager::Instance().CreditScore()));
}

void ThemesMenuElements::ShowAddCreditAnimation(int /*amount*/) { UpdateShopCredits(); }

void ThemesMenuElements::VisitReferences(ReferenceVisitor& visit) {
  BaseMenuElements::VisitReferences(visit);
  visit(creditsText);
}

}  // namespace glint
