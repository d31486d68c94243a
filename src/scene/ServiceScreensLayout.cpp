#include "scene/ServiceScreensLayout.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scene/UiBuilder.h"
#include "scene/UiLook.h"
#include "ui/screens/ConsentNoticeElements.h"
#include "ui/screens/HouseVideoElements.h"
#include "ui/screens/LeaderboardElements.h"

namespace glint {

namespace {

using namespace ui_look;

// ---- look ----
constexpr Color kConsentBackdrop{0.04f, 0.03f, 0.09f, 0};  // its alpha is the notice's
constexpr Color kVideoBack{0.05f, 0.035f, 0.10f, 1};
constexpr Color kVideoShaft{0.11f, 0.08f, 0.20f, 1};
constexpr Color kVideoBrick{0.55f, 0.50f, 0.75f, 0.55f};
constexpr Color kBarBack{0.20f, 0.17f, 0.32f, 1};

// ---- the consent notice ----
constexpr Vec2 kConsentPanel{900, 1360};
constexpr Vec2 kConsentTitleAt{0, 560};
constexpr Vec2 kConsentTitleSize{780, 140};
constexpr float kConsentTitleFont = 80;
constexpr Vec2 kConsentTextAt{0, 170};
constexpr Vec2 kConsentTextSize{760, 580};
constexpr float kConsentTextFont = 42;
constexpr Vec2 kAgreeAt{0, -230};
constexpr Vec2 kAgreeSize{660, 160};
constexpr float kAgreeFont = 60;
constexpr Vec2 kTermsAt{0, -410};
constexpr Vec2 kPrivacyAt{0, -550};
constexpr Vec2 kLinkSize{660, 110};
constexpr float kLinkFont = 40;

// ---- the leaderboard ----
constexpr Vec2 kBoardPanel{860, 1400};
constexpr Vec2 kBoardCloseAt{370, 640};
constexpr float kBoardCloseSize = 120;
// The title sits under the close control in the top-right corner, across the panel inside its
// frame; the line naming the board shown sits under the title, and the rows start under it.
constexpr Vec2 kBoardTitleSize{kBoardPanel.x - 2 * (kPanelFrame + kTextGap), 150};
constexpr Vec2 kBoardTitleAt{0, kBoardCloseAt.y - kBoardCloseSize / 2 - kTextGap - kBoardTitleSize.y / 2};
constexpr float kBoardTitleFont = 80;
constexpr Vec2 kBoardSourceSize{740, 56};
constexpr Vec2 kBoardSourceAt{0, kBoardTitleAt.y - kBoardTitleSize.y / 2 - kTextGap - kBoardSourceSize.y / 2};
constexpr float kBoardSourceFont = 34;
// Ten top rows, a gap and five rows around the player's own, down to the panel's frame.
constexpr int kBoardRows = 16;
constexpr float kRowStep = 60;
constexpr float kRowHeight = 58;
constexpr float kFirstRowY = kBoardSourceAt.y - kBoardSourceSize.y / 2 - kRowStep / 2;
constexpr float kRankX = -300;
constexpr Vec2 kRankSize{130, kRowHeight};
constexpr float kNameX = 20;
constexpr Vec2 kNameSize{420, kRowHeight};
constexpr float kScoreX = 290;
constexpr Vec2 kScoreSize{160, kRowHeight};
constexpr float kRowFont = 44;
constexpr Vec2 kOwnRowSize{780, kRowHeight};
constexpr Color kOwnRowBack{1.0f, 0.84f, 0.30f, 0.22f};
constexpr Vec2 kEmptyAt{0, 120};
constexpr Vec2 kEmptySize{680, 320};
constexpr float kEmptyFont = 50;

// ---- the house video ----
constexpr float kShaftWidth = 900;
constexpr float kHeadSize = 180;
constexpr float kTailSize = 130;
constexpr float kBandWidth = 72;
constexpr int kSawCount = 4;
constexpr float kSawSize = 230;
constexpr int kBricksPerWall = 7;
constexpr float kBrickX = 380;
constexpr Vec2 kBrickSize{150, 75};
constexpr Vec2 kVideoTitleAt{0, -210};   // from the top edge, under the close control
constexpr Vec2 kVideoTitleSize{900, 110};
constexpr float kVideoTitleFont = 64;
constexpr Vec2 kCountdownAt{0, -340};    // from the top edge
constexpr Vec2 kCountdownSize{900, 130};
constexpr float kCountdownFont = 84;
constexpr Vec2 kBarAt{0, 110};           // from the bottom edge
constexpr Vec2 kBarSize{820, 36};
constexpr Vec2 kVideoCloseAt{-30, -30};  // from the top-right corner
constexpr Vec2 kVideoCloseSize{290, 100};
constexpr float kVideoCloseFont = 46;
// The band along the top edge with the close control, the title and the countdown: the
// moving art plays below it, cut off at its edge, so no saw or brick passes behind a word.
constexpr float kVideoHeaderHeight = 430;

// A long button with a label (kept in `label`); its face catches the pointer.
Button* LabelButton(UiBuilder& b, GameObject* parent, const std::string& name, Vec2 pos, Vec2 size,
                    const char* face, float fontSize, Text*& label, Vec2 anchor = {0.5f, 0.5f},
                    Vec2 pivot = {0.5f, 0.5f}) {
  RectTransform* rt = b.Element(parent, name, pos, size, anchor, pivot);
  Image* image = UiBuilder::Sliced(b.AddImage(rt, b.SpriteOf({face}), kWhite, true), kButtonBorderX, kButtonBorderY);
  auto* button = rt->gameObject().AddComponent<Button>();
  button->targetGraphic = image;
  label = b.AddText(&rt->gameObject(), name + "Text", {0, 4}, {size.x - kButtonBorderX, size.y}, "", fontSize);
  return button;
}

void BuildConsentNotice(UiBuilder& b, GameObject* canvas, ServiceScreens& out) {
  RectTransform* backdrop = b.Stretch(canvas, "ConsentBackdrop");
  Image* dim = b.AddImage(backdrop, nullptr, kConsentBackdrop, true);
  backdrop->gameObject().SetActive(false);

  GameObject* screen = b.Screen(canvas, "ConsentNotice");
  auto* notice = screen->AddComponent<ConsentNoticeElements>();
  notice->bgImage = dim;
  RectTransform* panel = b.Panel(screen, "ConsentPanel", kConsentPanel);
  GameObject* p = &panel->gameObject();
  notice->movingObject = panel;
  SlideCurves(notice->screenTransitionsAnimCurves);
  notice->titleText = b.AddText(p, "Title", kConsentTitleAt, kConsentTitleSize, "", kConsentTitleFont, kGold);
  notice->bodyText = b.AddText(p, "ConsentText", kConsentTextAt, kConsentTextSize, "", kConsentTextFont, kWhite);
  notice->bodyText->wrap = true;
  notice->bodyText->lineSpacing = 1.1f;
  out.agree = LabelButton(b, p, "AgreeButton", kAgreeAt, kAgreeSize, "Sprites/UI/ButtonGreen", kAgreeFont, notice->agreeText);
  out.terms = LabelButton(b, p, "TermsButton", kTermsAt, kLinkSize, "Sprites/UI/ButtonBlue", kLinkFont, notice->termsText);
  out.privacy =
      LabelButton(b, p, "PrivacyButton", kPrivacyAt, kLinkSize, "Sprites/UI/ButtonBlue", kLinkFont, notice->privacyText);
  b.Focus(screen, {out.agree, out.terms, out.privacy});
  out.consentNotice = notice;
}

void BuildLeaderboard(UiBuilder& b, GameObject* canvas, ServiceScreens& out) {
  GameObject* screen = b.Screen(canvas, "Leaderboard");
  auto* board = screen->AddComponent<LeaderboardElements>();
  b.AddImage(b.Stretch(screen, "Dim"), nullptr, kDim, true);
  RectTransform* panel = b.Panel(screen, "LeaderboardPanel", kBoardPanel);
  GameObject* p = &panel->gameObject();
  board->movingObject = panel;
  SlideCurves(board->screenTransitionsAnimCurves);
  board->titleText = b.AddText(p, "Title", kBoardTitleAt, kBoardTitleSize, "", kBoardTitleFont, kGold);
  board->sourceText = b.AddText(p, "BoardSource", kBoardSourceAt, kBoardSourceSize, "", kBoardSourceFont, kLabel);
  // The player's own row is marked by a band behind it, drawn under the rows' texts.
  board->ownRowMark = b.Element(p, "OwnRowMark", {0, kFirstRowY}, kOwnRowSize);
  b.AddImage(board->ownRowMark, nullptr, kOwnRowBack);
  board->ownRowMark->gameObject().SetActive(false);
  board->rowColor = kWhite;
  board->ownRowColor = kGold;
  for (int i = 0; i < kBoardRows; ++i) {
    const float y = kFirstRowY - kRowStep * static_cast<float>(i);
    const std::string n = std::to_string(i + 1);
    board->rankTexts.push_back(
        b.AddText(p, "Rank" + n, {kRankX, y}, kRankSize, "", kRowFont, kWhite, TextAnchor::MiddleRight));
    board->nameTexts.push_back(
        b.AddText(p, "Name" + n, {kNameX, y}, kNameSize, "", kRowFont, kWhite, TextAnchor::MiddleLeft));
    board->scoreTexts.push_back(
        b.AddText(p, "Score" + n, {kScoreX, y}, kScoreSize, "", kRowFont, kWhite, TextAnchor::MiddleRight));
    board->rankTexts.back()->glyphSet = kRankGlyphs;
    board->scoreTexts.back()->glyphSet = kDigitGlyphs;
  }
  board->emptyText = b.AddText(p, "EmptyText", kEmptyAt, kEmptySize, "", kEmptyFont, kLabel);
  board->emptyText->wrap = true;

  RectTransform* close = b.Element(p, "LeaderboardCloseButton", kBoardCloseAt, {kBoardCloseSize, kBoardCloseSize});
  Image* face = b.AddImage(close, b.SpriteOf({"Sprites/UI/ButtonRoundRed"}), kWhite, true);
  b.AddImage(b.Element(&close->gameObject(), "LeaderboardCloseIcon", {0, 0},
                       {kBoardCloseSize * kIconShare, kBoardCloseSize * kIconShare}),
             b.SpriteOf({"Sprites/UI/IconClose"}));
  auto* button = close->gameObject().AddComponent<Button>();
  button->targetGraphic = face;
  button->AddClickListener([board] { board->CloseButtonClicked(); });
  b.Focus(screen, {button});
  out.leaderboard = board;
}

void BuildHouseVideo(UiBuilder& b, GameObject* canvas, ServiceScreens& out) {
  GameObject* screen = b.WindowScreen(canvas, "HouseVideo");
  auto* video = screen->AddComponent<HouseVideoElements>();
  // The whole window: nothing of the game shows or takes a press while the video plays.
  b.AddImage(b.Stretch(screen, "VideoBackground"), nullptr, kVideoBack, true);
  // The stage under the header clips the art; inside it the art is placed about the window's
  // centre, as if it had the whole window.
  RectTransform* stage = b.Stretch(screen, "VideoStage");
  stage->SetSizeDelta({0, -kVideoHeaderHeight});
  stage->SetAnchoredPosition({0, -kVideoHeaderHeight / 2});
  stage->gameObject().AddComponent<RectMask>();
  RectTransform* artRect = b.Stretch(&stage->gameObject(), "VideoArt");
  artRect->SetSizeDelta({0, kVideoHeaderHeight});
  artRect->SetAnchoredPosition({0, kVideoHeaderHeight / 2});
  GameObject* art = &artRect->gameObject();
  RectTransform* shaft = b.Stretch(art, "VideoShaft");
  shaft->SetAnchors({0.5f, 0}, {0.5f, 1});
  shaft->SetSizeDelta({kShaftWidth, 0});
  b.AddImage(shaft, nullptr, kVideoShaft);

  const char* bricks[] = {"Sprites/Background/Brick_0", "Sprites/Background/Brick_1", "Sprites/Background/Brick_2",
                          "Sprites/Background/Brick_3"};
  for (int i = 0; i < 2 * kBricksPerWall; ++i) {
    const float x = i % 2 == 0 ? -kBrickX : kBrickX;
    RectTransform* brick = b.Element(art, "VideoBrick" + std::to_string(i), {x, 0}, kBrickSize);
    b.AddImage(brick, b.SpriteOf({bricks[i % 4]}), kVideoBrick)->preserveAspect = false;
    video->bricks.push_back(brick);
  }
  for (int i = 0; i < kSawCount; ++i) {
    RectTransform* saw = b.Element(art, "VideoSaw" + std::to_string(i), {0, 0}, {kSawSize, kSawSize});
    b.AddImage(saw, b.SpriteOf({"Sprites/Obstacles/Saw_0"}));
    video->saws.push_back(saw);
  }
  // The creature as the game draws it: the band under the tail, the head on top.
  video->band = b.Element(art, "VideoBand", {0, 0}, {kBandWidth, kTailSize});
  b.AddImage(video->band, b.SpriteOf({"Themes/1/Middle"}))->preserveAspect = false;
  video->tail = b.Element(art, "VideoTail", {0, 0}, {kTailSize, kTailSize});
  b.AddImage(video->tail, b.SpriteOf({"Themes/1/Back"}));
  video->head = b.Element(art, "VideoHead", {0, 0}, {kHeadSize, kHeadSize});
  b.AddImage(video->head, b.SpriteOf({"Themes/1/Front"}));

  video->titleText = b.AddText(screen, "VideoTitle", kVideoTitleAt, kVideoTitleSize, "", kVideoTitleFont, kGold,
                               TextAnchor::MiddleCenter, {0.5f, 1});
  video->countdownText = b.AddText(screen, "VideoCountdown", kCountdownAt, kCountdownSize, "", kCountdownFont, kWhite,
                                   TextAnchor::MiddleCenter, {0.5f, 1});
  RectTransform* bar = b.Element(screen, "VideoBar", kBarAt, kBarSize, {0.5f, 0});
  b.AddImage(bar, nullptr, kBarBack);
  Image* fill = b.AddImage(b.Stretch(&bar->gameObject(), "VideoBarFill"), nullptr, kGold);
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->SetFillAmount(0);
  video->progressImage = fill;

  Button* close = LabelButton(b, screen, "CloseButton", kVideoCloseAt, kVideoCloseSize, "Sprites/UI/ButtonRed",
                                kVideoCloseFont, video->closeText, {1, 1}, {1, 1});
  close->AddClickListener([video] { video->CloseClicked(); });
  // The keys' focus stands on nothing here: the key that started the video must not end it
  // early, without the reward. The screen still holds the keys (none reach the shop below);
  // the back key or a tap on the close control ends it.
  b.Focus(screen, {});
  out.houseVideo = video;
}

}  // namespace

ServiceScreens BuildServiceScreens(Scene& scene, Resources& resources, GameObject* canvas, GUIAnimUtils* runner) {
  UiBuilder b{scene, resources};
  ServiceScreens out;
  // Drawn in this order: the leaderboard over the menu, the notice over both, the video
  // over everything.
  BuildLeaderboard(b, canvas, out);
  BuildConsentNotice(b, canvas, out);
  BuildHouseVideo(b, canvas, out);
  out.leaderboard->Setup(runner);
  out.consentNotice->Setup(runner);
  out.houseVideo->Setup(runner);
  return out;
}

}  // namespace glint
