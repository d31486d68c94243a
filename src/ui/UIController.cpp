#include "ui/UIController.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "persistence/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Trace.h"
#include "platform/render/Camera.h"
#include "platform/render/TextRenderer.h"
#include "ui/StandInButton.h"

namespace glint {

namespace {
// Shows or hides a stand-in screen, tracing the change under the screen object's name.
void SetActive(GameObject* o, bool active) {
  if (!o || o->activeSelf() == active) return;
  o->SetActive(active);
  Trace::Instance().Emit("screen").Field("name", o->name()).Field("show", active);
}
bool Showing(const GameObject* o) { return o && o->activeSelf(); }
}  // namespace

void UIController::Awake() {
  scene().input().SetUiHitTest([this](Vec2 p) { return pressBeganOnUi_ || IsOverButton(p); });
}

void UIController::OnDestroy() { scene().input().SetUiHitTest({}); }

void UIController::VisitReferences(ReferenceVisitor& visit) {
  visit(mainMenu);
  visit(gameElements);
  visit(pauseElements);
  visit(continueMenuElements);
  visit(scoreText);
  visit(menuInfoText);
  visit(continueCountdownText);
  visit(buttons);
  visit(topAnchor);
}

void UIController::LateUpdate() {
  const Camera* camera = Camera::main();
  if (topAnchor && camera) topAnchor->SetPosition(camera->ViewportToWorldPoint({0.5f, 1, 0}));
}

StandInButton* UIController::ButtonAt(Vec2 screen) const {
  const Camera* camera = Camera::main();
  if (!camera) return nullptr;
  const Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  for (StandInButton* b : buttons)
    if (b && b->Contains(world.xy())) return b;
  return nullptr;
}

bool UIController::IsOverButton(Vec2 screen) const { return ButtonAt(screen) != nullptr; }

void UIController::Update() {
  Input& input = scene().input();
  if (!input.PointerHeld()) pressBeganOnUi_ = false;
  if (!input.PointerPressed()) return;
  StandInButton* b = ButtonAt(input.PointerPosition());
  if (!b) return;
  // The press belongs to the UI until it is released, even when the button hides under it.
  pressBeganOnUi_ = true;
  if (b->onClick) b->onClick();
}

void UIController::SetScore(int score) {
  if (scoreText) scoreText->SetText(std::to_string(score));
}

void UIController::RefreshMenuInfo() {
  if (!menuInfoText) return;
  DataManager& data = DataManager::Instance();
  std::string line;
  if (isAfterGame && isAfterGame() && getScore) line = "Score " + std::to_string(getScore()) + "   ";
  line += "Best " + std::to_string(data.BestScore()) + "   Credits " + std::to_string(data.CreditScore());
  menuInfoText->SetText(line);
}

void UIController::ToggleGameOver(bool show, bool /*animated*/, float /*delay*/,
                                  std::function<void()> endAction) {
  // The best score is stored before the menu shows it, so it already counts this run.
  DataManager::Instance().CompleteLevel(getScore ? getScore() : 0);
  SetActive(mainMenu, show);
  if (show) RefreshMenuInfo();
  if (endAction) endAction();
}

void UIController::ToggleGameElements(bool show, bool, std::function<void()> endAction) {
  SetActive(gameElements, show);
  if (endAction) endAction();
}

void UIController::TogglePauseMenu(bool show, bool, std::function<void()> endAction) {
  SetActive(pauseElements, show);
  if (endAction) endAction();
}

void UIController::ToggleTutorial(bool, bool, std::function<void()> endAction) {
  if (endAction) endAction();
}

bool UIController::ToggleContinueMenuElements(bool show, bool, std::function<void()> endAction) {
  StopCoroutine("ContinueCountdownCoroutine");
  if (AudioManager* audio = AudioManager::Instance()) {
    if (show) {
      audio->PauseGameMusic();
      audio->StartTimerMusic();
    } else {
      audio->StopTimerMusic();
    }
  }
  SetActive(continueMenuElements, show);
  if (show) StartCoroutine(ContinueCountdownCoroutine(), "ContinueCountdownCoroutine");
  if (endAction) endAction();
  return show;
}

Routine UIController::ContinueCountdownCoroutine() {
  double left = kContinueCountdown;
  double last = scene().clock().Time();
  for (;;) {
    const double now = scene().clock().Time();
    if (!countdownHeld_) left -= now - last;
    last = now;
    if (left <= 0) break;
    if (continueCountdownText) continueCountdownText->SetText(std::to_string(static_cast<int>(std::ceil(left))));
    co_await NextFrame{};
  }
  ContinueElementsAction(false);
}

void UIController::ContinueElementsAction(bool canContinue) {
  // A late or repeated report (the offer already gone) is ignored.
  if (!IsContinueShowing()) return;
  if (continueAction) continueAction(canContinue);
  ToggleContinueMenuElements(false, true, nullptr);
  if (canContinue && AudioManager::Instance()) AudioManager::Instance()->PlayGameMusic();
}

void UIController::CloseContinue() {
  ToggleContinueMenuElements(false, true, [] {});
  ToggleGameOver(true, true, 0.4f, nullptr);
  DataManager& data = DataManager::Instance();
  Trace::Instance()
      .Emit("game_over")
      .Field("score", getScore ? getScore() : 0)
      .Field("best", data.BestScore());
}

void UIController::ProcessBack() {
  if (IsContinueShowing()) {
    CloseContinue();
  } else if (IsMainMenuShowing()) {
    scene().input().RequestQuit();
  }
}

void UIController::UpdateCredits() {
  shopMenuElements.UpdateShopCredits();
  if (Showing(mainMenu)) RefreshMenuInfo();
}

bool UIController::IsMainMenuShowing() const { return Showing(mainMenu); }
bool UIController::IsContinueShowing() const { return Showing(continueMenuElements); }
bool UIController::IsPauseShowing() const { return Showing(pauseElements); }

}  // namespace glint
