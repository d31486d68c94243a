// Every screen of the game in every language of the string tables, at a phone's, a tall
// phone's, a tablet's and a desktop window's size: the screens are reached as a player reaches
// them (taps on the real controls of the real scene), and at each one every drawn text must
// lie inside its rectangle and the window and meet no control, picture or other text. The
// glyphs are the font's own, rasterised by the headless back end.
#include <string>
#include <tuple>
#include <vector>

#include "LaidOutScreen.h"
#include "WindowScene.h"
#include "scene/UiLook.h"
#include "services/GDPRCheck.h"
#include "ui/RatePopUp.h"
#include "platform/services/BoardTable.h"
#include "ui/screens/ContinueMenuElements.h"
#include "ui/screens/LeaderboardElements.h"

namespace glint {
namespace {

// The balance a long soak reaches: five digits.
constexpr int kSoakCredits = 10482;
constexpr int kBest = 27;
constexpr int kBoardScores[] = {31, 27, 18, 12, 9, 7, 5, 3, 2, 1};
// The online board at its widest: ranks and scores of many digits, the player far down.
constexpr int kOnlineTopScore = 987654;
constexpr int kOnlineOwnRank = 1234567;
constexpr const char* kOnlinePlayer = "GlintWWWW";
// Long enough for any screen's entrance to settle.
constexpr float kSettle = 1.5f;
// How often the house video's moving art is checked against its texts.
constexpr float kVideoSample = 0.1f;
constexpr float kLongestClimb = 30;
// Pop-ups and blocks are drawn on this sprite, with a frame along its edges.
constexpr const char* kPanelSprite = "Sprites/UI/Panel";

using Param = std::tuple<const char*, Vec2i>;

class ScreenLayout : public test::WindowScene, public ::testing::WithParamInterface<Param> {
 protected:
  void SetUp() override {
    const auto& [language, size] = GetParam();
    Open(language, size);
    // The rate pop-up's wait is over: it shows at this start.
    SettingsStore::Instance().SetInt(RatePopUp::rate_delay_exit, 0);
    DataManager::Instance().SetCreditScore(kSoakCredits);
    DataManager::Instance().SetBestScore(kBest);
  }

  // The screen's faults now; true when it has none.
  bool Check(const std::string& screen, const std::string& moment) {
    GameObject* root = FindAny(screen);
    EXPECT_NE(root, nullptr) << screen;
    if (!root) return false;
    EXPECT_TRUE(root->activeInHierarchy()) << screen << " is not showing " << moment;
    const std::vector<std::string> faults = test::LayoutFaults(*root, window_, {{kPanelSprite, ui_look::kPanelFrame}});
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << moment << ":" << all;
    return faults.empty();
  }
};

TEST_P(ScreenLayout, EveryTextFitsItsBoxAndMeetsNoControl) {
  Build();
  Run(kSettle);
  Check("RatePopUp", "at the second start");
  Tap("RateCloseButton");
  Run(kSettle);
  Check("MainMenu", "at the start");

  Tap("LeaderboardButton");
  Run(kSettle);
  Check("Leaderboard", "with no scores yet");
  Tap("LeaderboardCloseButton");
  Run(kSettle);
  board_->SignInSilently();
  for (int score : kBoardScores) board_->SubmitScore(score);
  Tap("LeaderboardButton");
  Run(kSettle);
  Check("Leaderboard", "with ten scores");
  // The online board's answer: ten top rows, the gap and the rows around the player's own.
  BoardTable online;
  online.source = BoardTable::Source::Online;
  online.playerName = kOnlinePlayer;
  for (int i = 0; i < 10; ++i) online.top.push_back({i + 1, "GlintMW" + std::to_string(i) + "W", kOnlineTopScore - i, false});
  for (int i = -2; i <= 2; ++i) {
    online.around.push_back(
        {kOnlineOwnRank + i, i == 0 ? kOnlinePlayer : "GlintWMW" + std::to_string(i + 2), kOnlineTopScore / 2 - i, i == 0});
  }
  FindAny("Leaderboard")->GetComponent<LeaderboardElements>()->ShowTable(online, false);
  Run(kSettle);
  Check("Leaderboard", "with the online board");
  Tap("LeaderboardCloseButton");
  Run(kSettle);

  Tap("ThemesButton");
  Run(kSettle);
  Check("ShopMenu", "with a five-digit balance");
  Tap("FreeCreditsButton");
  ASSERT_TRUE(ads_.showing()) << "the house video did not start";
  // The saws and the creature move through the whole video: check it as it plays (the
  // first faulty moment is enough to show).
  bool clear = true;
  for (float t = 0; ads_.showing(); t += kVideoSample) {
    if (clear) clear = Check("HouseVideo", std::to_string(t) + " s into the video");
    Run(kVideoSample);
  }
  Run(kSettle);
  Check("ShopMenu", "after the video paid");
  Tap("ShopBackButton");
  Run(kSettle);

  FindAny("GDPRCheck")->GetComponent<GDPRCheck>()->TryShowOnStart();
  Run(kSettle);
  Check("ConsentNotice", "over the menu");
  Tap("AgreeButton");
  Run(kSettle);

  Tap("PlayButton");  // the first play: the tutorial
  Run(kSettle);
  Check("Tutorial", "with its first hint");
  Run(GameController::kTutorialTimePerText + kSettle - 1);
  Check("Tutorial", "with its second hint");
  Tap("TutorialStartButton");
  Run(kSettle);
  Check("GameElements", "in a run");
  Tap("PauseButton");
  Run(kSettle);
  Check("PauseMenu", "paused");
  Tap("ResumeButton");
  Run(kSettle);

  // Climb into the first obstacle.
  for (int i = 0; i < static_cast<int>(kLongestClimb / kStep) && !ui_->IsContinueShowing(); ++i) Frame(true);
  ASSERT_TRUE(ui_->IsContinueShowing()) << "no loss in " << kLongestClimb << " s of climbing";
  Run(kSettle);
  Check("ContinueMenu", "with the offer in");
  Run(ContinueMenuElements::kCountdownTime + kSettle);
  Check("MainMenu", "as the game-over screen");
}

std::string Name(const ::testing::TestParamInfo<Param>& info) {
  const auto& [language, size] = info.param;
  return std::string(language) + "_" + std::to_string(size.x) + "x" + std::to_string(size.y);
}

INSTANTIATE_TEST_SUITE_P(AllLanguagesAndSizes, ScreenLayout,
                         ::testing::Combine(::testing::Values("en", "de", "es", "fr", "it", "pt", "ru"),
                                            ::testing::Values(Vec2i{540, 960}, Vec2i{1080, 1920},
                                                              Vec2i{1536, 2048}, Vec2i{1920, 1080})),
                         Name);

}  // namespace
}  // namespace glint
