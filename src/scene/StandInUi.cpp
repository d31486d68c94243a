#include "platform/render/TextRenderer.h"
#include "scene/GameSceneParts.h"
#include "ui/StandInButton.h"
#include "ui/StickToObject.h"
#include "ui/UIController.h"

namespace glint {

namespace {
// Positions are relative to the view's centre, inside the 18 x 32 main area that the camera
// fit keeps visible on every screen.
constexpr int kUiSortingOrder = 100;
constexpr Color kTitleColor{1.0f, 0.85f, 0.35f, 1};
constexpr Color kTextColor{1, 1, 1, 1};
constexpr Color kHintColor{0.85f, 0.9f, 1.0f, 1};
// The pause control: from the play field's top-right corner, or (without a field marker) from
// the top edge's centre, where the main area's corner is 9 units to the right.
constexpr Vec3 kPauseFromFieldCorner{-1.8f, -2.4f, 0};
constexpr Vec3 kPauseFromMainAreaCentre{7.2f, -2.4f, 0};

TextRenderer* AddText(Scene& scene, GameObject* parent, const char* name, Vec3 at, float height,
                      const std::string& text, Color color) {
  GameObject* o = scene.CreateObject(name, parent);
  o->SetLocalPosition(at);
  auto* t = o->AddComponent<TextRenderer>();
  t->height = height;
  t->color = color;
  t->sortingOrder = kUiSortingOrder;
  t->SetText(text);
  return t;
}

StandInButton* AddButton(Scene& scene, GameObject* parent, const char* name, Vec3 at, float height,
                         const std::string& text, Vec2 hitSize) {
  TextRenderer* t = AddText(scene, parent, name, at, height, text, kTextColor);
  auto* b = t->gameObject().AddComponent<StandInButton>();
  b->hitSize = hitSize;
  return b;
}
}  // namespace

UIController* BuildStandInUi(Scene& scene, GameObject* cameraRig, GameObject* fieldTopRight) {
  GameObject* root = scene.CreateObject("UI", cameraRig);
  auto* ui = root->AddComponent<UIController>();

  GameObject* menu = scene.CreateObject("MainMenu", root);
  AddText(scene, menu, "Title", {0, 7, 0}, 2.2f, "GLINT RUN", kTitleColor);
  ui->menuInfoText = AddText(scene, menu, "MenuInfo", {0, 3.5f, 0}, 0.9f, "", kHintColor);
  StandInButton* play = AddButton(scene, menu, "PlayButton", {0, -1, 0}, 1.6f, "Tap to play", {14, 3});
  play->onClick = [ui] {
    if (ui->playAction) ui->playAction();
  };
  menu->SetActive(false);  // the game controller shows it at the first frame

  // The HUD hangs from the screen's top edge, whatever the screen's shape.
  GameObject* top = scene.CreateObject("TopAnchor", root);
  top->SetLocalPosition({0, 16, 0});
  ui->topAnchor = top;
  GameObject* hud = scene.CreateObject("GameElements", top);
  ui->scoreText = AddText(scene, hud, "ScoreText", {0, -3, 0}, 2.0f, "0", kTextColor);
  // The pause control sits by the right wall, below the top edge.
  GameObject* pauseParent = hud;
  Vec3 pauseAt = kPauseFromMainAreaCentre;
  if (fieldTopRight) {
    pauseParent = scene.CreateObject("PauseAnchor", hud);
    auto* stick = pauseParent->AddComponent<StickToObject>();
    stick->target = fieldTopRight;
    stick->SetExecutionOrder(StickToObject::kExecutionOrder);
    pauseAt = kPauseFromFieldCorner;
  }
  StandInButton* pause = AddButton(scene, pauseParent, "PauseButton", pauseAt, 1.4f, "II", {3, 3});
  pause->onClick = [ui] {
    if (ui->toggleGameAction) ui->toggleGameAction();
  };
  hud->SetActive(false);

  GameObject* paused = scene.CreateObject("PauseMenu", root);
  StandInButton* resume = AddButton(scene, paused, "ResumeButton", {0, 0, 0}, 1.4f, "Paused - tap to resume", {16, 3});
  resume->onClick = [ui] {
    if (ui->toggleGameAction) ui->toggleGameAction();
  };
  paused->SetActive(false);

  GameObject* offer = scene.CreateObject("ContinueMenu", root);
  ui->continueCountdownText = AddText(scene, offer, "ContinueCountdown", {0, 3.5f, 0}, 2.5f, "4", kTitleColor);
  StandInButton* cont = AddButton(scene, offer, "ContinueButton", {0, 0, 0}, 1.5f, "Tap to continue", {14, 3});
  cont->onClick = [ui] { ui->ContinueElementsAction(true); };
  offer->SetActive(false);

  ui->mainMenu = menu;
  ui->gameElements = hud;
  ui->pauseElements = paused;
  ui->continueMenuElements = offer;
  ui->buttons = {play, pause, resume, cont};
  return ui;
}

}  // namespace glint
