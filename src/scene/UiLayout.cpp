#include "scene/UiLayout.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiMaterial.h"
#include "themes/ThemesMenuElements.h"
#include "ui/ColumnFit.h"
#include "ui/RatePopUp.h"
#include "ui/UIController.h"
#include "ui/anim/GUIAnimUtils.h"
#include "ui/screens/ConsentNoticeElements.h"
#include "ui/screens/ContinueMenuElements.h"
#include "ui/screens/HouseVideoElements.h"
#include "ui/screens/LeaderboardElements.h"
#include "ui/screens/GameElements.h"
#include "ui/screens/MainMenuElements.h"
#include "ui/screens/PauseMenuElements.h"
#include "ui/screens/ScreenTrace.h"
#include "ui/screens/ThemePreviewElement.h"
#include "ui/screens/TutorialElements.h"

namespace glint {

namespace {

// ---- look ----
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kLabel{0.80f, 0.76f, 0.95f, 1};
constexpr Color kGold{1.0f, 0.84f, 0.30f, 1};
constexpr Color kBackdrop{0.06f, 0.04f, 0.12f, 0};  // its alpha is the UI controller's
constexpr Color kDim{0.04f, 0.03f, 0.09f, 0.62f};
constexpr Color kArcLeft{1.0f, 0.78f, 0.22f, 1};   // the time still left on the countdown
constexpr Color kArcGone{0.20f, 0.17f, 0.32f, 1};  // the time already gone
constexpr Color kHudPanel{0.10f, 0.08f, 0.18f, 0.55f};
constexpr int kUiCanvasOrder = 100;
// The panel sprite's nine-slice border (pixels) and how many sprite pixels make a canvas unit.
constexpr float kPanelBorder = 56;
constexpr float kPanelPixelsPerUnit = 0.5f;
// The countdown ring: its thickness as a fraction of its radius.
constexpr float kArcInner = 0.80f;
// A slightly thicker "gone" ring, so no bright rim of the ring below shows at its edges.
constexpr float kArcGoneInner = 0.78f;
constexpr float kArcGoneGrow = 1.02f;

// ---- places (canvas units from the screen's centre unless said) ----
constexpr Vec2 kTitlePos{0, 640};
constexpr Vec2 kTitleSize{1000, 300};
constexpr Vec2 kTitleImageSize{960, 250};
constexpr float kTitleFontSize = 150;
constexpr Vec2 kPlayPos{0, -40};
constexpr float kPlaySize = 340;
constexpr float kPlayRingSize = 450;
constexpr float kMenuButtonSize = 160;
constexpr Vec2 kCurrentScorePos{-230, 360};
constexpr Vec2 kBestScorePos{230, 360};
constexpr Vec2 kScoreBlockSize{400, 240};
constexpr float kScoreLabelFont = 50;
constexpr float kScoreValueFont = 120;
// Anchored y of the score labels and values: hidden, shown.
constexpr float kScoreLabelY[2] = {20, 70};
constexpr float kScoreValueY[2] = {-70, -30};
constexpr Vec2 kCreditsSize{330, 130};
constexpr Vec2 kCreditsMargin{-30, -30};  // from the top-right corner
constexpr float kCreditsFont = 64;
constexpr float kCreditIconSize = 80;

constexpr Vec2 kHudScoreSize{380, 200};
constexpr Vec2 kHudScoreAt{0, -40};  // from the top-left corner
constexpr float kHudScoreFont = 120;
constexpr Vec2 kHudPauseSize{230, 220};
constexpr Vec2 kHudPauseAt{0, -40};  // from the top-right corner
constexpr float kPauseButtonSize = 170;

constexpr Vec2 kPopUpPanelSize{860, 1040};
constexpr float kPopUpTitleFont = 96;
constexpr float kPopUpTitleY = 390;
constexpr float kResumeSize = 300;
constexpr Vec2 kPauseSoundPos{0, -320};
constexpr float kSmallButtonSize = 150;
constexpr float kArcSize = 520;
constexpr float kContinueSize = 300;
constexpr Vec2 kContinueAt{0, -60};
constexpr Vec2 kClosePos{370, 460};
constexpr float kCloseSize = 120;

constexpr Vec2 kShopPanelSize{900, 1500};
constexpr Vec2 kShopBackPos{-330, 640};
constexpr Vec2 kShopCreditsPos{0, 470};
constexpr Vec2 kFreeCreditsPos{0, -560};
constexpr Vec2 kFreeCreditsSize{520, 170};
constexpr float kShopTextFont = 64;

constexpr float kIconShare = 0.55f;  // an icon's size as a share of its button's

// ---- building blocks ----
struct Ui {
  Scene& scene;
  Resources& resources;

  // The first of `paths` that the asset folder has (quietly skipping missing ones), or null.
  Sprite* SpriteOf(std::initializer_list<const char*> paths) {
    for (const char* path : paths)
      if (std::filesystem::exists(resources.folder() + "/" + path + ".png")) return resources.LoadSprite(path);
    return nullptr;
  }

  RectTransform* Element(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size,
                         Vec2 anchor = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
    GameObject* o = scene.CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }

  RectTransform* Stretch(GameObject* parent, const std::string& name) {
    GameObject* o = scene.CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
  }

  Image* AddImage(RectTransform* rt, Sprite* sprite, Color color = kWhite, bool catchesPointer = false) {
    auto* image = rt->gameObject().AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    image->raycastTarget = catchesPointer;
    image->preserveAspect = sprite != nullptr;
    return image;
  }

  Image* AddPanel(RectTransform* rt, Color color = kWhite) {
    Image* image = AddImage(rt, SpriteOf({"Sprites/UI/Panel"}), color, true);
    image->preserveAspect = false;
    image->type = Image::Type::Sliced;
    image->sliceLeft = image->sliceBottom = image->sliceRight = image->sliceTop = kPanelBorder;
    image->pixelsPerUnitMultiplier = kPanelPixelsPerUnit;
    return image;
  }

  Text* AddText(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& text,
                float fontSize, Color color = kWhite, TextAnchor alignment = TextAnchor::MiddleCenter,
                Vec2 anchor = {0.5f, 0.5f}) {
    RectTransform* rt = Element(parent, name, pos, size, anchor);
    auto* t = rt->gameObject().AddComponent<Text>();
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->SetColor(color);
    t->raycastTarget = false;
    t->SetText(text);
    return t;
  }

  // A round button: its face catches the pointer; an icon on it (kept in `icon` when asked).
  Button* RoundButton(GameObject* parent, const std::string& name, Vec2 pos, float size, Sprite* face,
                      Sprite* iconSprite, Image** icon = nullptr) {
    RectTransform* rt = Element(parent, name, pos, {size, size});
    Image* faceImage = AddImage(rt, face, face ? kWhite : kLabel, true);
    auto* button = rt->gameObject().AddComponent<Button>();
    button->targetGraphic = faceImage;
    // A button whose face is its picture (the themes button's preview) has no icon.
    if (!iconSprite && !icon) return button;
    RectTransform* iconRt = Element(&rt->gameObject(), name + "Icon", {0, 0}, {size * kIconShare, size * kIconShare});
    Image* iconImage = AddImage(iconRt, iconSprite);
    if (icon) *icon = iconImage;
    return button;
  }

  // A screen: a stretched, column-fitted object that starts hidden and traces its shows.
  GameObject* Screen(GameObject* canvas, const std::string& name) {
    RectTransform* rt = Element(canvas, name, {0, 0}, {0, 0});
    rt->SetAnchors({0.5f, 0}, {0.5f, 1});
    GameObject* o = &rt->gameObject();
    o->AddComponent<ColumnFit>();
    o->AddComponent<CanvasGroup>();
    o->AddComponent<ScreenTrace>();
    o->SetActive(false);
    return o;
  }
};

void SlideCurves(PopUpBaseElement& popUp) {
  // In: a quick start that settles softly; out: a slow start that leaves quickly.
  popUp.screenTransitionsAnimCurves[0] = AnimationCurve({{0, 0, 0, 2.6f}, {0.7f, 1.04f, 0, 0}, {1, 1, 0, 0}});
  popUp.screenTransitionsAnimCurves[1] = AnimationCurve::EaseInOut(0, 0, 1, 1);
}

// ---- screens ----

GameElements* BuildHud(Ui& ui, GameObject* canvas) {
  GameObject* screen = ui.Screen(canvas, "GameElements");
  auto* hud = screen->AddComponent<GameElements>();

  RectTransform* score = ui.Element(screen, "ScoreContainer", kHudScoreAt, kHudScoreSize, {0, 1}, {0, 1});
  // The tab runs off the screen's left edge, so it reads as hanging from it.
  RectTransform* tab = ui.Element(&score->gameObject(), "ScoreTab", {-kHudScoreSize.x * 0.2f, 0},
                                  {kHudScoreSize.x * 1.2f, kHudScoreSize.y}, {0, 0.5f}, {0, 0.5f});
  ui.AddPanel(tab, kHudPanel)->raycastTarget = false;
  hud->scoreText = ui.AddText(&score->gameObject(), "ScoreText", {0, 0}, kHudScoreSize, "0", kHudScoreFont);
  hud->scoreContainer = score;

  RectTransform* pause = ui.Element(screen, "PauseContainer", kHudPauseAt, kHudPauseSize, {1, 1}, {1, 1});
  Sprite* pauseIcon = ui.SpriteOf({"Sprites/UI/IconPause"});
  Sprite* playIcon = ui.SpriteOf({"Sprites/UI/IconPlay"});
  ui.RoundButton(&pause->gameObject(), "PauseButton", {0, 0}, kPauseButtonSize, ui.SpriteOf({"Sprites/UI/ButtonRoundBlue"}),
                 pauseIcon, &hud->pauseImage);
  hud->pauseContainer = pause;
  hud->pauseSprites[0] = pauseIcon;
  hud->pauseSprites[1] = playIcon;
  return hud;
}

// The dimmed cover and the sliding panel every pop-up has.
RectTransform* PopUpFrame(Ui& ui, GameObject* screen, PopUpBaseElement& popUp, const std::string& panelName,
                          const std::string& title) {
  ui.AddImage(ui.Stretch(screen, "Dim"), nullptr, kDim, true);
  RectTransform* panel = ui.Element(screen, panelName, {0, 0}, kPopUpPanelSize);
  ui.AddPanel(panel);
  ui.AddText(&panel->gameObject(), "Title", {0, kPopUpTitleY}, {kPopUpPanelSize.x, 160}, title, kPopUpTitleFont, kGold);
  popUp.movingObject = panel;
  SlideCurves(popUp);
  return panel;
}

PauseMenuElements* BuildPause(Ui& ui, GameObject* canvas, UIController* controller) {
  GameObject* screen = ui.Screen(canvas, "PauseMenu");
  auto* pause = screen->AddComponent<PauseMenuElements>();
  RectTransform* panel = PopUpFrame(ui, screen, *pause, "PausePanel", "PAUSED");
  Button* resume = ui.RoundButton(&panel->gameObject(), "ResumeButton", {0, 0}, kResumeSize,
                                  ui.SpriteOf({"Sprites/UI/ButtonRoundGreen"}), ui.SpriteOf({"Sprites/UI/IconPlay"}));
  resume->AddClickListener([pause] { pause->CloseButtonClicked(); });
  Button* sound = ui.RoundButton(&panel->gameObject(), "SoundButton", kPauseSoundPos, kSmallButtonSize,
                                 ui.SpriteOf({"Sprites/UI/ButtonRoundPurple"}), nullptr, &pause->soundImage);
  sound->AddClickListener([controller] { controller->ToggleSound(); });
  return pause;
}

ContinueMenuElements* BuildContinue(Ui& ui, GameObject* canvas, UIController* controller) {
  GameObject* screen = ui.Screen(canvas, "ContinueMenu");
  auto* offer = screen->AddComponent<ContinueMenuElements>();
  RectTransform* panel = PopUpFrame(ui, screen, *offer, "ContinuePanel", "CONTINUE?");
  GameObject* p = &panel->gameObject();

  // The ring of time left, and over it the part already gone, which the countdown sweeps.
  auto left = std::make_shared<UiMaterial>(UiShader::RingSector);
  left->SetVector(ContinueMenuElements::kAngleProperty, {-3.1415927f, 3.1415927f, 0, 0});
  left->SetVector("_Ring", {kArcInner, 0, 0, 0});
  auto gone = std::make_shared<UiMaterial>(UiShader::RingSector);
  gone->SetVector(ContinueMenuElements::kAngleProperty,
                  {ContinueMenuElements::kFixedAngle, ContinueMenuElements::kStartAngle, 0, 0});
  gone->SetVector("_Ring", {kArcGoneInner, 0, 0, 0});
  Image* ringLeft = ui.AddImage(ui.Element(p, "TimerRing", kContinueAt, {kArcSize, kArcSize}), nullptr, kArcLeft);
  ringLeft->material = left.get();
  Image* arc = ui.AddImage(ui.Element(p, "TimerArc", kContinueAt, {kArcSize * kArcGoneGrow, kArcSize * kArcGoneGrow}),
                           nullptr, kArcGone);
  arc->material = gone.get();
  offer->timerArcImage = arc;
  offer->arcMaterial = gone;
  offer->ringMaterial = left;

  Sprite* play = ui.SpriteOf({"Sprites/UI/IconContinue", "Sprites/UI/IconPlay"});
  Button* cont = ui.RoundButton(p, "ContinueButton", kContinueAt, kContinueSize, ui.SpriteOf({"Sprites/UI/ButtonRoundGreen"}),
                                play, &offer->continueImage);
  offer->continuePlaySprite = play;
  cont->AddClickListener([offer] { offer->ContinueClicked(); });
  Button* close = ui.RoundButton(p, "CloseButton", kClosePos, kCloseSize, ui.SpriteOf({"Sprites/UI/ButtonRoundRed"}),
                                 ui.SpriteOf({"Sprites/UI/IconClose"}));
  close->AddClickListener([controller] { controller->CloseContinue(); });
  controller->continueDefaultButton = cont;
  return offer;
}

void ScoreBlock(Ui& ui, GameObject* screen, const std::string& name, Vec2 pos, const std::string& label,
                GameObject*& container, Text*& value, Text*& labelText) {
  RectTransform* block = ui.Element(screen, name, pos, kScoreBlockSize);
  container = &block->gameObject();
  labelText = ui.AddText(container, name + "Label", {0, kScoreLabelY[1]}, {kScoreBlockSize.x, 80}, label,
                         kScoreLabelFont, kLabel);
  value = ui.AddText(container, name + "Value", {0, kScoreValueY[1]}, {kScoreBlockSize.x, 150}, "0", kScoreValueFont);
}

MainMenuElements* BuildMainMenu(Ui& ui, GameObject* canvas, UIController* controller, Button*& playOut) {
  GameObject* screen = ui.Screen(canvas, "MainMenu");
  auto* menu = screen->AddComponent<MainMenuElements>();

  // The title, unfolding from its middle.
  RectTransform* title = ui.Element(screen, "TitleContainer", kTitlePos, kTitleSize);
  RectTransform* titleImage = ui.Element(&title->gameObject(), "TitleImage", {0, 0}, kTitleImageSize);
  if (Sprite* art = ui.SpriteOf({"Sprites/UI/Title"})) {
    ui.AddImage(titleImage, art)->preserveAspect = false;
  } else {
    ui.AddText(&titleImage->gameObject(), "TitleText", {0, 0}, kTitleImageSize, "GLINT RUN", kTitleFontSize, kGold);
  }
  menu->titleContainer = title;
  menu->titleImage = titleImage;
  menu->titleSize = kTitleImageSize;
  menu->titleCurves[0] = AnimationCurve({{0, 0, 0, 3}, {0.75f, 1.08f, 0, 0}, {1, 1, 0, 0}});

  ScoreBlock(ui, screen, "CurrentScore", kCurrentScorePos, "SCORE", menu->currentScoreContainer, menu->currentScoreText,
             menu->currentScoreLabelText);
  ScoreBlock(ui, screen, "BestScore", kBestScorePos, "BEST", menu->bestScoreContainer, menu->bestScoreText,
             menu->bestScoreLabelText);
  menu->scoreLabelAnimY[0] = kScoreLabelY[0];
  menu->scoreLabelAnimY[1] = kScoreLabelY[1];
  menu->scoreAnimY[0] = kScoreValueY[0];
  menu->scoreAnimY[1] = kScoreValueY[1];

  // The credit balance in the top-right corner.
  RectTransform* credits = ui.Element(screen, "CreditsContainer", kCreditsMargin, kCreditsSize, {1, 1}, {1, 1});
  ui.AddPanel(ui.Stretch(&credits->gameObject(), "CreditsPanel"), kHudPanel)->raycastTarget = false;
  ui.AddImage(ui.Element(&credits->gameObject(), "CreditIcon", {-kCreditsSize.x / 2 + 70, 0},
                         {kCreditIconSize, kCreditIconSize}),
              ui.SpriteOf({"Sprites/Credit"}));
  menu->creditsText = ui.AddText(&credits->gameObject(), "CreditsText", {40, 0}, {kCreditsSize.x - 120, kCreditsSize.y},
                                 "0", kCreditsFont, kWhite, TextAnchor::MiddleCenter);
  menu->creditsContainer = credits;

  // The play button: a turning ring behind its face.
  RectTransform* play = ui.Element(screen, "PlayButton", kPlayPos, {kPlaySize, kPlaySize});
  RectTransform* ring = ui.Element(&play->gameObject(), "PlayRing", {0, 0}, {kPlayRingSize, kPlayRingSize});
  ui.AddImage(ring, ui.SpriteOf({"Sprites/UI/PlayRing", "Sprites/UI/Ring"}), kGold);
  RectTransform* face = ui.Element(&play->gameObject(), "PlayFace", {0, 0}, {kPlaySize, kPlaySize});
  Image* faceImage = ui.AddImage(face, ui.SpriteOf({"Sprites/UI/ButtonRoundGreen"}), kWhite, true);
  ui.AddImage(ui.Element(&play->gameObject(), "PlayIcon", {0, 0}, {kPlaySize * kIconShare, kPlaySize * kIconShare}),
              ui.SpriteOf({"Sprites/UI/IconPlay"}));
  auto* playButton = play->gameObject().AddComponent<Button>();
  playButton->targetGraphic = faceImage;
  menu->playButton = play;
  menu->playButtonRotatingButton = &ring->gameObject();
  playOut = playButton;

  // The fan of menu buttons, left to right along the arc under the play button.
  RectTransform* fan = ui.Element(screen, "MenuButtons", kPlayPos, {0, 0});
  GameObject* f = &fan->gameObject();
  Sprite* purple = ui.SpriteOf({"Sprites/UI/ButtonRoundPurple"});
  Sprite* blue = ui.SpriteOf({"Sprites/UI/ButtonRoundBlue"});
  Sprite* orange = ui.SpriteOf({"Sprites/UI/ButtonRoundOrange"});
  Button* sound = ui.RoundButton(f, "SoundButton", {0, 0}, kMenuButtonSize, purple, nullptr, &menu->soundImage);
  sound->AddClickListener([controller] { controller->ToggleSound(); });
  Button* share = ui.RoundButton(f, "ShareButton", {0, 0}, kMenuButtonSize, blue, ui.SpriteOf({"Sprites/UI/IconShare"}));
  share->AddClickListener([controller] { controller->ShareApp(); });
  Button* themes = ui.RoundButton(f, "ThemesButton", {0, 0}, kMenuButtonSize * 1.15f, orange, nullptr);
  themes->AddClickListener([controller] { controller->OpenShop(); });
  Button* leaderboard = ui.RoundButton(f, "LeaderboardButton", {0, 0}, kMenuButtonSize, blue,
                                       ui.SpriteOf({"Sprites/UI/IconLeaderboard", "Sprites/UI/IconTrophy"}));
  leaderboard->AddClickListener([menu] { menu->TryShowLeaderboads(); });
  Button* like = ui.RoundButton(f, "LikeButton", {0, 0}, kMenuButtonSize, purple,
                                ui.SpriteOf({"Sprites/UI/IconLike", "Sprites/UI/IconHeart", "Sprites/UI/StarFull"}));
  like->AddClickListener([controller] { controller->LikeApp(); });
  for (Button* b : {sound, share, themes, leaderboard, like})
    menu->menuButtons.push_back(b->gameObject().GetComponent<RectTransform>());
  menu->menuButtonsCurves[0] = AnimationCurve({{0, 0, 0, 3.2f}, {0.6f, 1.15f, 0, 0}, {1, 1, 0, 0}});
  menu->menuButtonsCurves[1] = AnimationCurve::EaseInOut(0, 0, 1, 1);

  // The themes button wears the current theme: tail, band and head stacked up.
  GameObject* t = &themes->gameObject();
  auto* preview = t->AddComponent<ThemePreviewElement>();
  const float s = kMenuButtonSize * 1.15f;
  preview->tailImage = ui.AddImage(ui.Element(t, "PreviewTail", {0, -s * 0.2f}, {s * 0.3f, s * 0.3f}), nullptr);
  preview->bodyImage = ui.AddImage(ui.Element(t, "PreviewBody", {0, 0}, {s * 0.16f, s * 0.36f}), nullptr);
  preview->bodyImage->preserveAspect = false;
  preview->headImage = ui.AddImage(ui.Element(t, "PreviewHead", {0, s * 0.16f}, {s * 0.38f, s * 0.38f}), nullptr);
  for (int i = 0; i < 2; ++i)
    preview->extraImages.push_back(
        ui.AddImage(ui.Element(t, "PreviewExtra" + std::to_string(i), {0, s * 0.3f}, {s * 0.3f, s * 0.3f}), nullptr));
  menu->selectedThemeButton = preview;
  controller->menuDefaultButton = playButton;
  return menu;
}

ThemesMenuElements* BuildShop(Ui& ui, GameObject* canvas, UIController* controller) {
  GameObject* screen = ui.Screen(canvas, "ThemesMenu");
  auto* shop = screen->AddComponent<ThemesMenuElements>();
  ui.AddImage(ui.Stretch(screen, "Dim"), nullptr, kDim, true);
  RectTransform* panel = ui.Element(screen, "ThemesPanel", {0, 0}, kShopPanelSize);
  ui.AddPanel(panel);
  GameObject* p = &panel->gameObject();
  ui.AddText(p, "Title", {0, 640}, {kShopPanelSize.x, 160}, "THEMES", kPopUpTitleFont, kGold);
  ui.AddImage(ui.Element(p, "CreditIcon", kShopCreditsPos + Vec2{-90, 0}, {kCreditIconSize, kCreditIconSize}),
              ui.SpriteOf({"Sprites/Credit"}));
  shop->creditsText = ui.AddText(p, "ShopCreditsText", kShopCreditsPos + Vec2{60, 0}, {240, 120}, "0", kShopTextFont);
  Button* back = ui.RoundButton(p, "BackButton", kShopBackPos, kCloseSize, ui.SpriteOf({"Sprites/UI/ButtonRoundRed"}),
                                ui.SpriteOf({"Sprites/UI/IconBack", "Sprites/UI/IconHome"}));
  back->AddClickListener([controller] { controller->ProcessBack(); });
  RectTransform* free = ui.Element(p, "FreeCreditsButton", kFreeCreditsPos, kFreeCreditsSize);
  Image* freeFace = ui.AddImage(free, ui.SpriteOf({"Sprites/UI/ButtonGreen"}), kWhite, true);
  freeFace->preserveAspect = false;
  freeFace->type = Image::Type::Sliced;
  freeFace->sliceLeft = freeFace->sliceRight = 48;
  freeFace->sliceBottom = freeFace->sliceTop = 40;
  auto* freeButton = free->gameObject().AddComponent<Button>();
  freeButton->targetGraphic = freeFace;
  freeButton->AddClickListener([controller] { controller->ShopRewardVideoClicked(); });
  ui.AddText(&free->gameObject(), "FreeCreditsText", {0, 6}, kFreeCreditsSize, "+10 FREE", kShopTextFont);
  return shop;
}

}  // namespace

UiControls BuildUi(Scene& scene, Resources& resources, GameObject* parent) {
  Ui ui{scene, resources};
  GameObject* root = scene.CreateObject("UI", parent);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->screenMatchMode = Canvas::ScreenMatchMode::Expand;
  canvas->sortingOrder = kUiCanvasOrder;
  root->AddComponent<RectTransform>();

  auto* runner = scene.CreateObject("UIAnimUtils", parent)->AddComponent<GUIAnimUtils>();
  auto* controller = scene.CreateObject("UIController", parent)->AddComponent<UIController>();
  controller->uiAnimUtils = runner;

  // Drawn in this order: the backdrop under everything, the pop-ups over the display.
  RectTransform* backdrop = ui.Stretch(root, "Backdrop");
  controller->bgImage = ui.AddImage(backdrop, nullptr, kBackdrop, false);
  backdrop->gameObject().SetActive(false);

  UiControls controls;
  controls.controller = controller;
  controller->gameElements = BuildHud(ui, root);
  controls.pause = controller->gameElements->pauseContainer->gameObject().FindChild("PauseButton")->GetComponent<Button>();
  controller->mainMenuElements = BuildMainMenu(ui, root, controller, controls.play);
  controller->shopMenuElements = BuildShop(ui, root, controller);
  controller->tutorialElements = ui.Screen(root, "Tutorial")->AddComponent<TutorialElements>();
  controller->pauseElements = BuildPause(ui, root, controller);
  controller->continueMenuElements = BuildContinue(ui, root, controller);
  controller->ratePopUp = scene.CreateObject("RatePopUp", parent)->AddComponent<RatePopUp>();
  controller->soundSprites[0] = ui.SpriteOf({"Sprites/UI/IconSoundOn"});
  controller->soundSprites[1] = ui.SpriteOf({"Sprites/UI/IconSoundOff"});
  // The service screens over all the others: the back key closes the board and ends the
  // video early; on the notice it goes on to the menus (the notice asks, it does not hold).
  controls.services = BuildServiceScreens(scene, resources, root, runner);
  LeaderboardElements* board = controls.services.leaderboard;
  HouseVideoElements* video = controls.services.houseVideo;
  controller->overlays = {{video, [video] { video->CloseClicked(); }},
                          {controls.services.consentNotice, nullptr},
                          {board, [board] { board->Close(); }}};
  return controls;
}

}  // namespace glint
