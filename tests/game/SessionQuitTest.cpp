// Closing the game in the middle of a run keeps a new best score: the run's score is stored
// through CompleteLevel as the game closes, in every state before the game-over menu.
#include "SessionTestScene.h"

namespace glint {
namespace {

enum class QuitIn { Running, Paused, JustLost, ContinueOffer, AfterContinue };

struct QuitCase {
  const char* name;
  QuitIn state;
  int bestBefore;
  int bestAfter;
};
void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }

class SessionQuitTest : public SessionScene, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(SessionQuitTest, ClosingTheGameStoresTheRunsBest) {
  const QuitCase& c = GetParam();
  DataManager::Instance().SetBestScore(c.bestBefore);
  DataManager::Instance().SaveData();
  ASSERT_TRUE(DataManager::Instance().Flush());
  DataManager::ResetInstance();
  Build();
  gc->RestartGame();
  Frame();
  gc->SetScore(5);
  switch (c.state) {
    case QuitIn::Running:
      RunSeconds(1);
      break;
    case QuitIn::Paused:
      gc->PauseGame();
      break;
    case QuitIn::JustLost:
      player->CheckCollision(scene.CreateObject("Spike"));
      RunSeconds(0.3f);
      break;
    case QuitIn::ContinueOffer:
      player->CheckCollision(scene.CreateObject("Spike"));
      RunSeconds(1);
      ASSERT_TRUE(Showing("ContinueButton"));
      break;
    case QuitIn::AfterContinue:
      player->CheckCollision(scene.CreateObject("Spike"));
      RunSeconds(1);
      ui->ContinueElementsAction(true);
      RunSeconds(1);
      break;
  }
  scene.BroadcastApplicationQuit();
  DataManager::ResetInstance();
  EXPECT_EQ(DataManager::Instance().BestScore(), c.bestAfter);
}

INSTANTIATE_TEST_SUITE_P(States, SessionQuitTest,
                         ::testing::Values(QuitCase{"Running", QuitIn::Running, 2, 5},
                                           QuitCase{"Paused", QuitIn::Paused, 2, 5},
                                           QuitCase{"JustLost", QuitIn::JustLost, 2, 5},
                                           QuitCase{"ContinueOffer", QuitIn::ContinueOffer, 2, 5},
                                           QuitCase{"AfterContinue", QuitIn::AfterContinue, 2, 5},
                                           QuitCase{"LowerScoreKeepsTheBest", QuitIn::Running, 9, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionQuitTest, ClosingOnTheMenuWritesNothing) {
  Build();
  // The menu's own first show stores the best (of 0); let that write land before clearing.
  ASSERT_TRUE(DataManager::Instance().Flush());
  std::filesystem::remove(DataManager::Instance().fileKeyPath());
  scene.BroadcastApplicationQuit();
  DataManager::Instance().Flush();
  EXPECT_FALSE(std::filesystem::exists(DataManager::Instance().fileKeyPath()));
}

}  // namespace
}  // namespace glint
