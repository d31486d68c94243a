// A process saving in a loop is killed at random moments; the save file must always hold a
// complete record afterwards, never nothing and never a cut one.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "SaveFolderFixture.h"

namespace glint {
namespace {

constexpr int kKills = 200;
constexpr int32_t kMarkerBestScore = 4242;

using SaveKillTest = SaveFolderTest;

[[noreturn]] void SaveForever(const std::string& folder) {
  DataManager::ResetInstance();
  DataManager::SetDataFolder(folder);
  DataManager& manager = DataManager::Instance();
  for (int32_t credits = manager.CreditScore() + 1;; ++credits) {
    manager.SetCreditScore(credits);
    // Growing and shrinking the record moves the file's length, so a cut would show.
    if (credits % 3 == 0) manager.UnlockTheme(credits % 12);
    manager.SaveData();
  }
}

TEST_F(SaveKillTest, KilledAtAnyMomentTheFileHoldsACompleteRecord) {
  {
    DataManager& manager = DataManager::Instance();
    manager.CompleteLevel(kMarkerBestScore);
    DataManager::ResetInstance();
  }
  std::mt19937 random(20261223);
  std::uniform_int_distribution<int> delayMicros(0, 4000);
  int32_t lastCredits = 0;
  int advanced = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(folder_);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    DecodeResult decoded = DecodePlayerData(ReadBytes(SavePath()));
    ASSERT_EQ(decoded.status, DecodeStatus::Ok) << "after kill " << kill << ": " << decoded.error;
    ASSERT_EQ(decoded.data.BestScore(), kMarkerBestScore) << "after kill " << kill;
    ASSERT_GE(decoded.data.CurrentCredits(), lastCredits) << "after kill " << kill;
    if (decoded.data.CurrentCredits() > lastCredits) ++advanced;
    lastCredits = decoded.data.CurrentCredits();
  }
  EXPECT_TRUE(AsideFiles().empty());
  // The children did save in between the kills, so the kills landed among the writes.
  EXPECT_GT(advanced, kKills / 2);
}

}  // namespace
}  // namespace glint
