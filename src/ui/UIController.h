#pragma once
// Stand-in screen flow: the interface the game controller talks to, with plain world-space
// text screens (a menu line to tap to play, a score readout, a pause line and a continue
// offer with a 4-second countdown). Taps land on StandInButton hit boxes, and the pointer
// counts as over the UI while it is over one or while a press that began on one is held.
#include <functional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/MulticastAction.h"

namespace glint {

class StandInButton;
class TextRenderer;
struct Sprite;

/// The themes menu's part of the interface: who hears of theme changes (true: just bought).
class ThemesMenuStandIn {
 public:
  /// The handler hears theme changes until the returned token ends.
  [[nodiscard]] Subscription AddThemeChangeEvent(std::function<void(bool)> handler) {
    return themeChange.Add(std::move(handler));
  }
  void UpdateShopCredits() {}
  MulticastAction<bool> themeChange;
};

/// The main menu's part of the interface: the theme preview on its shop button.
class MainMenuStandIn {
 public:
  void SetButtonTheme(Sprite* head, Sprite* body, Sprite* tail, const std::vector<Sprite*>& extras) {
    previewHead = head;
    previewBody = body;
    previewTail = tail;
    previewExtras = extras;
  }
  Sprite* previewHead = nullptr;
  Sprite* previewBody = nullptr;
  Sprite* previewTail = nullptr;
  std::vector<Sprite*> previewExtras;
};

class UIController : public ComponentT<UIController> {
 public:
  /// Seconds the continue offer waits for a tap before it declines by itself.
  static constexpr float kContinueCountdown = 4.0f;

  // ---- callbacks installed by the game controller ----
  std::function<void(bool)> continueAction;
  std::function<void()> toggleGameAction;
  std::function<int()> getScore;
  std::function<bool()> isAfterGame;
  std::function<bool()> isGameOver;
  /// The play control's action (bound by the scene to the game controller's RestartGame).
  std::function<void()> playAction;

  ThemesMenuStandIn shopMenuElements;
  MainMenuStandIn mainMenuElements;

  // ---- scene-configured stand-in screens ----
  GameObject* mainMenu = nullptr;
  GameObject* gameElements = nullptr;
  GameObject* pauseElements = nullptr;
  GameObject* continueMenuElements = nullptr;
  TextRenderer* scoreText = nullptr;
  TextRenderer* menuInfoText = nullptr;
  TextRenderer* continueCountdownText = nullptr;
  std::vector<StandInButton*> buttons;
  /// Kept on the top edge of the screen each frame, so the HUD hangs from it on any screen.
  GameObject* topAnchor = nullptr;

  // ---- operations the game controller calls ----
  void SetScore(int score);
  void ToggleGameOver(bool show, bool animated, float delay, std::function<void()> endAction);
  void ToggleMainMenu(bool show) { ToggleGameOver(show, true, 0.4f, nullptr); }
  void ToggleGameElements(bool show, bool animated, std::function<void()> endAction);
  void TogglePauseMenu(bool show, bool animated, std::function<void()> endAction);
  void ToggleTutorial(bool show, bool animated, std::function<void()> endAction);
  /// Shows or hides the continue offer; returns `show` (a request to show always succeeds).
  bool ToggleContinueMenuElements(bool show, bool animated, std::function<void()> endAction);
  void ProcessBack();
  void UpdateCredits();
  /// The offer's outcome: true when its control was tapped, false when the countdown ran out.
  void ContinueElementsAction(bool canContinue);
  /// The back key on the continue offer: straight to the game-over menu.
  void CloseContinue();
  /// Holds (true) or releases the continue offer's countdown; released, it runs on with the
  /// time it had left. The window losing focus holds it (its sound is held with all audio),
  /// so a player who switches away does not come back to a lost continue.
  void HoldContinueCountdown(bool held) { countdownHeld_ = held; }

  bool IsMainMenuShowing() const;
  bool IsContinueShowing() const;
  bool IsPauseShowing() const;

  /// Whether a screen point (pixels, origin bottom-left) is over a showing button.
  bool IsOverButton(Vec2 screen) const;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override { HoldContinueCountdown(paused); }
  void VisitReferences(ReferenceVisitor& visit) override;

 private:
  Routine ContinueCountdownCoroutine();
  StandInButton* ButtonAt(Vec2 screen) const;
  void RefreshMenuInfo();
  bool pressBeganOnUi_ = false;
  bool countdownHeld_ = false;
};

}  // namespace glint
