// The service screens in the real game scene with the desktop's own services: the shop's
// free-credits video played on the house video screen (paid once, saved, counted up in the
// shop; closed early by its control or the back key: nothing), the leaderboard screen with
// the stored scores, the score a finished run reports, and the consent notice's controls.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SessionTestScene.h"
#include "platform/core/Application.h"
#include "platform/services/AnalyticsLogger.h"
#include "platform/services/BoardClient.h"
#include "platform/services/HouseAdClient.h"
#include "platform/services/OnlineLeaderboard.h"
#include "platform/services/LeaderboardPlugin.h"
#include "platform/services/OutsideServices.h"
#include "platform/services/PlatformBridge.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/GDPRCheck.h"
#include "services/LeaderBoardHandler.h"
#include "services/LocalizationManager.h"
#include "services/ServicesManager.h"
#include "themes/ThemesMenuElements.h"
#include "ui/screens/ContinueMenuElements.h"
#include "ui/screens/HouseVideoElements.h"
#include "ui/screens/LeaderboardElements.h"
#include "ui/screens/MainMenuElements.h"

namespace glint {
namespace {

class ServiceScreensTest : public SessionScene {
 protected:
  void SetUp() override {
    SessionScene::SetUp();
    ResetServices();
    board.emplace(folder, "board");
    OutsideServices::Install({&ads, nullptr, &*board, nullptr, &bridge});
    baseOptions.houseVideo = &ads;
    baseOptions.leaderboard = &*board;
  }
  void TearDown() override {
    // The scene goes first: its screens let go of the board and the video they show.
    for (GameObject* o : std::vector<GameObject*>(scene.roots())) scene.DestroyImmediate(o);
    ResetServices();
    OutsideServices::Install({});
    SessionScene::TearDown();
  }
  static void ResetServices() {
    AdManager::ResetInstance();
    AnalyticsManager::ResetInstance();
    LeaderBoardHandler::ResetInstance();
    LocalizationManager::ResetInstance();
  }

  // Frames as the app runs them: the advert client moves on, then the scene.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
      ads.Advance(kStep);
      Frame();
    }
  }
  void TapNow(const std::string& name) {
    const std::optional<Vec2> at = uiSystem.Locate(name);
    ASSERT_TRUE(at.has_value()) << name << " is not on screen";
    ads.Advance(kStep);
    Frame(true, false, *at);
    ads.Advance(kStep);
    Frame(false, false, *at);
  }
  // Built, the video loaded (no consent server: adverts load at once), the shop open.
  void ToTheShop() {
    Build();
    Run(1.2f);
    ASSERT_TRUE(ServicesManager::Instance()->HasVideoAd());
    ui->OpenShop();
    Run(1.5f);
    ASSERT_TRUE(Showing("FreeCreditsButton"));
  }
  int Credits() { return DataManager::Instance().CreditScore(); }
  std::string SavePath() const { return folder + "/info.dat"; }
  HouseVideoElements* Video() { return FindAny("HouseVideo")->GetComponent<HouseVideoElements>(); }

  HouseAdClient ads;
  RecordingBridge bridge;
  std::optional<LocalLeaderboard> board;
};

TEST_F(ServiceScreensTest, TheShopsVideoPlaysToItsEndAndPaysTenCreditsOnce) {
  ToTheShop();
  const int before = Credits();
  TapNow("FreeCreditsButton");
  ASSERT_TRUE(ads.showing());
  EXPECT_TRUE(Showing("HouseVideo"));
  EXPECT_EQ(Video()->countdownSeconds(), 5);
  Run(2.5f);
  EXPECT_EQ(Video()->countdownSeconds(), 3) << "2.5 s in, 2.5 s left, shown rounded up";
  EXPECT_EQ(Credits(), before) << "nothing is paid while it plays";
  Run(2.6f);
  EXPECT_FALSE(ads.showing());
  EXPECT_FALSE(Showing("HouseVideo"));
  EXPECT_EQ(Credits(), before + UIController::kShopRewardCredits);
  EXPECT_EQ(ui->mainMenuElements->creditsText->text(), std::to_string(before + 10));
  EXPECT_FALSE(ServicesManager::Instance()->videoAdClosedEvent) << "the shop's listener removed itself";
  Run(2);
  EXPECT_EQ(Credits(), before + 10) << "paid once";
  EXPECT_EQ(ui->shopMenuElements->shopCreditText->text(), std::to_string(before + 10)) << "the shop counted up";
  EXPECT_TRUE(ServicesManager::Instance()->HasVideoAd()) << "the next video loaded after the close";
  DataManager::ResetInstance();
  EXPECT_EQ(Credits(), before + 10) << "the reward is in the save file";
}

// The keys that started the video cannot end it: it focuses no control (the back key still
// closes it), and keys do not reach the shop under it either.
TEST_F(ServiceScreensTest, KeysDuringTheVideoNeitherEndItNorReachTheShop) {
  ToTheShop();
  const int before = Credits();
  TapNow("FreeCreditsButton");
  ASSERT_TRUE(Showing("HouseVideo"));
  auto key = [this](Input::Nav nav) {
    ads.Advance(kStep);
    scene.input().BeginFrame(false, kFreeSpot, false, kScreen);
    scene.input().SetControls(false, false, nav);
    scene.RunFrame(kStep);
  };
  const Input::Nav presses[] = {{.submit = true}, {.up = true}, {.submit = true}, {.left = true}, {.submit = true}};
  for (const Input::Nav& nav : presses) {
    key(nav);
    key({});
  }
  EXPECT_TRUE(ads.showing()) << "a key ended the video";
  EXPECT_EQ(uiSystem.focus().FocusedName(), "") << "the video focuses no control";
  EXPECT_TRUE(Showing("ShopMenu"));
  Run(5.2f);
  EXPECT_FALSE(Showing("HouseVideo"));
  EXPECT_EQ(Credits(), before + UIController::kShopRewardCredits) << "the video ran to its end and paid";
}

TEST_F(ServiceScreensTest, AVideoClosedEarlyPaysNothingAndSavesNothing) {
  struct Case {
    const char* how;
    bool byBackKey;
  } cases[] = {{"close control", false}, {"back key", true}};
  ToTheShop();
  const int before = Credits();
  for (const Case& c : cases) {
    ASSERT_TRUE(ServicesManager::Instance()->HasVideoAd()) << c.how;
    const bool saved = std::filesystem::exists(SavePath());
    const auto stamp = saved ? std::filesystem::last_write_time(SavePath()) : std::filesystem::file_time_type{};
    const int loads = ads.loadRequests();
    TapNow("FreeCreditsButton");
    ASSERT_TRUE(Showing("HouseVideo")) << c.how;
    Run(1);
    if (c.byBackKey) {
      PressBack();
    } else {
      TapNow("CloseButton");
    }
    EXPECT_FALSE(ads.showing()) << c.how;
    EXPECT_FALSE(Showing("HouseVideo")) << c.how;
    Run(2);
    EXPECT_EQ(Credits(), before) << c.how;
    EXPECT_EQ(ui->shopMenuElements->shopCreditText->text(), std::to_string(before)) << c.how;
    EXPECT_EQ(std::filesystem::exists(SavePath()), saved) << c.how;
    if (saved) {
      EXPECT_EQ(std::filesystem::last_write_time(SavePath()), stamp) << c.how << ": the save was written";
    }
    EXPECT_EQ(ads.loadRequests(), loads + 1) << c.how << ": one new load after the close";
    EXPECT_TRUE(Showing("ShopMenu")) << c.how << ": the back key ended the video, not the shop";
    EXPECT_FALSE(scene.input().QuitRequested()) << c.how;
  }
}

TEST_F(ServiceScreensTest, TheLeaderboardShowsTheStoredScoresAndCloses) {
  board->SignInSilently();
  for (int s : {9, 31, 4}) board->SubmitScore(s);
  Build();
  Run(2.5f);  // the menu's buttons are in
  TapNow("LeaderboardButton");
  ASSERT_TRUE(Showing("Leaderboard"));
  auto* screen = FindAny("Leaderboard")->GetComponent<LeaderboardElements>();
  const std::vector<std::string> expected[] = {{"1.", "31"}, {"2.", "9"}, {"3.", "4"}, {"", ""}};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(screen->rankTexts[i]->text(), expected[i][0]) << i;
    EXPECT_EQ(screen->scoreTexts[i]->text(), expected[i][1]) << i;
  }
  EXPECT_FALSE(screen->emptyText->gameObject().activeSelf());
  Run(0.5f);
  PressBack();
  EXPECT_FALSE(Showing("Leaderboard")) << "the back key closes the board";
  EXPECT_FALSE(scene.input().QuitRequested()) << "and does not quit under it";
  Run(0.5f);
  EXPECT_FALSE(FindAny("Leaderboard")->activeSelf());

  TapNow("LeaderboardButton");
  ASSERT_TRUE(Showing("Leaderboard"));
  Run(0.5f);
  TapNow("LeaderboardCloseButton");
  EXPECT_FALSE(Showing("Leaderboard"));
  Run(0.5f);
  PressBack();
  EXPECT_TRUE(scene.input().QuitRequested()) << "with the board gone, back on the menu quits";
}

TEST_F(ServiceScreensTest, TheOnlineBoardShowsItsTopThenTheRowsAroundThePlayersOwnMarked) {
  Build();
  Run(2.5f);
  auto* screen = FindAny("Leaderboard")->GetComponent<LeaderboardElements>();
  BoardTable table;
  table.source = BoardTable::Source::Online;
  table.playerName = "GlintK2QX";
  for (int i = 1; i <= 10; ++i) table.top.push_back({i, "Glint000" + std::to_string(i % 10), 200 - i, false});
  table.around = {{40, "GlintAAAA", 61, false}, {41, "GlintK2QX", 60, true}, {42, "GlintBBBB", 60, false}};
  screen->ShowTable(table, true);
  ASSERT_TRUE(Showing("Leaderboard"));
  EXPECT_EQ(screen->rankTexts[0]->text(), "1.");
  EXPECT_EQ(screen->nameTexts[0]->text(), "Glint0001");
  EXPECT_EQ(screen->scoreTexts[9]->text(), "190");
  EXPECT_EQ(screen->rankTexts[10]->text(), "") << "a gap between the top and the player's rows";
  EXPECT_EQ(screen->nameTexts[10]->text(), LeaderboardElements::kGapText);
  EXPECT_EQ(screen->rankTexts[12]->text(), "41.");
  EXPECT_EQ(screen->nameTexts[12]->text(), "GlintK2QX");
  EXPECT_EQ(screen->scoreTexts[13]->text(), "60");
  EXPECT_EQ(screen->scoreTexts[12]->color(), screen->ownRowColor);
  EXPECT_EQ(screen->scoreTexts[11]->color(), screen->rowColor);
  ASSERT_TRUE(screen->ownRowMark->gameObject().activeSelf());
  EXPECT_EQ(screen->ownRowMark->anchoredPosition().y,
            screen->scoreTexts[12]->gameObject().GetComponent<RectTransform>()->anchoredPosition().y);
  // This scene has no string tables: a text shows its key.
  EXPECT_NE(screen->sourceText->text().find("leaderboard_source_online"), std::string::npos)
      << screen->sourceText->text();
  EXPECT_NE(screen->sourceText->text().find("GlintK2QX"), std::string::npos);
  EXPECT_FALSE(screen->emptyText->gameObject().activeSelf());

  // A later answer (the board cannot be reached after all) refreshes the screen in place.
  screen->ShowTable(LocalTable({31, 9}, BoardTable::Source::LocalOffline), false);
  EXPECT_EQ(screen->scoreTexts[0]->text(), "31");
  EXPECT_EQ(screen->nameTexts[0]->text(), "");
  EXPECT_EQ(screen->rankTexts[2]->text(), "");
  EXPECT_FALSE(screen->ownRowMark->gameObject().activeSelf());
  EXPECT_EQ(screen->sourceText->text(), "leaderboard_source_offline");
  Run(0.5f);
  screen->Close();
  Run(0.5f);
  screen->ShowTable(table, false);
  EXPECT_FALSE(Showing("Leaderboard")) << "a late answer does not open a closed board";
}

// A client whose every request fails at once: a board that cannot be reached.
class UnreachableHttp final : public HttpClient {
 public:
  struct Failed final : HttpGet {
    Failed() { r.outcome = HttpResponse::Outcome::NetworkError; }
    const HttpResponse& response() const override { return r; }
    HttpResponse r;
  };
  std::unique_ptr<HttpGet> Get(const std::string&) override { return std::make_unique<Failed>(); }
  std::unique_ptr<HttpGet> Post(const std::string&, std::string, std::vector<HttpHeader>) override {
    return std::make_unique<Failed>();
  }
  void Poll() override {}
};

TEST_F(ServiceScreensTest, AnUnreachableOnlineBoardShowsTheLocalScoresAndSaysSo) {
  UnreachableHttp http;
  BoardClientSettings settings;
  settings.url = "http://127.0.0.1:9";
  settings.dataFolder = folder;
  BoardClient client(settings, http);
  OnlineLeaderboard online(*board, client);
  OutsideServices::Install({&ads, nullptr, &online, nullptr, &bridge});
  baseOptions.onlineBoard = &online;
  Build();
  for (int s : {14, 3}) board->SubmitScore(s);
  Run(2.5f);
  TapNow("LeaderboardButton");
  ASSERT_TRUE(Showing("Leaderboard"));
  auto* screen = FindAny("Leaderboard")->GetComponent<LeaderboardElements>();
  EXPECT_EQ(screen->scoreTexts[0]->text(), "14") << "the local board at once";
  client.Poll();  // the board's answer: none
  EXPECT_EQ(screen->scoreTexts[0]->text(), "14");
  EXPECT_EQ(screen->scoreTexts[1]->text(), "3");
  EXPECT_EQ(screen->sourceText->text(), "leaderboard_source_offline");
  PressBack();
  EXPECT_FALSE(Showing("Leaderboard"));
  // The scene goes before the board it shows, as in the game.
  for (GameObject* o : std::vector<GameObject*>(scene.roots())) scene.DestroyImmediate(o);
}

TEST_F(ServiceScreensTest, AFinishedRunReportsItsScoreToAnalyticsAndTheLeaderboard) {
  JsonLinesAnalyticsLogger logger(folder);
  AnalyticsManager::Instance().EnableLogger(&logger);
  Build();
  gc->RestartGame();
  Run(1.5f);
  ui->getScore = [] { return 12; };  // as if twelve gates were passed
  player->CheckCollision(scene.CreateObject("Spike"));
  Run(1.3f);
  ASSERT_TRUE(ui->IsContinueShowing());
  ui->ContinueElementsAction(false);
  Run(1);
  EXPECT_EQ(board->scores(), (std::vector<int>{12}));
  std::vector<nlohmann::json> events;
  std::ifstream in(logger.path());
  for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
  EXPECT_NE(std::find(events.begin(), events.end(), nlohmann::json({{"name", "level_end"}, {"score", 12}})),
            events.end());
  AnalyticsManager::Instance().EnableLogger(nullptr);
}

TEST_F(ServiceScreensTest, TheConsentNoticesControlsAgreeAndOpenThePages) {
  // Pages open through the application, which hands them to the bridge, as the app does.
  Application::Install({nullptr,
                        [this](const std::string& url) {
                          std::string why;
                          return bridge.StartViewIntent(url, why);
                        },
                        nullptr});
  Build();
  Run(1.5f);
  auto* consent = FindAny("GDPRCheck")->GetComponent<GDPRCheck>();
  consent->TryShowOnStart();
  Run(0.5f);
  ASSERT_TRUE(Showing("ConsentNotice"));
  EXPECT_TRUE(FindAny("ConsentBackdrop")->activeSelf());
  TapNow("TermsButton");
  TapNow("PrivacyButton");
  EXPECT_EQ(bridge.opened(), (std::vector<std::string>{consent->termsOfServiceUrl, consent->privacyPolicyUrl}));
  const int loads = ads.loadRequests();
  TapNow("AgreeButton");
  EXPECT_FALSE(Showing("ConsentNotice"));
  EXPECT_EQ(SettingsStore::Instance().GetInt(GDPRCheck::prefs_has_agreed, 0), 1);
  EXPECT_EQ(ads.loadRequests(), loads + 1);
  Run(0.5f);
  EXPECT_FALSE(FindAny("ConsentNotice")->activeSelf());
  EXPECT_FALSE(FindAny("ConsentBackdrop")->activeSelf()) << "the backdrop fades out and goes";
  Application::Install({});
}

}  // namespace
}  // namespace glint
