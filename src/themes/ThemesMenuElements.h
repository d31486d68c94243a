#pragma once
// The themes menu (the shop). This build has its frame only: a title, the credit balance, the
// free-credits button and the back control; the grid of themes that are bought and selected
// here comes with the shop itself. Listeners hear of theme changes (true: just bought).
#include <functional>

#include "platform/core/MulticastAction.h"
#include "ui/screens/BaseMenuElements.h"

namespace glint {

class Text;

class ThemesMenuElements : public ComponentT<ThemesMenuElements, BaseMenuElements> {
 public:
  Text* creditsText = nullptr;

  /// The handler hears theme changes until the returned token ends.
  [[nodiscard]] Subscription AddThemeChangeEvent(std::function<void(bool)> handler) {
    return themeChange.Add(std::move(handler));
  }
  MulticastAction<bool> themeChange;

  /// A show waits `delay` s (a hide before then cancels it); a hide is at once.
  void Toggle(bool show, bool animated, float delay, Action finishEvent) override;
  void UpdateShopCredits();
  /// The balance after a reward of `amount` credits.
  void ShowAddCreditAnimation(int amount);

  void VisitReferences(ReferenceVisitor& visit) override;
};

}  // namespace glint
