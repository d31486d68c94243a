// A process saving in a loop is killed at random moments; the save file must always hold a
// complete record afterwards, never nothing and never a cut one. The saves come far faster
// than the disk takes them, so most kills land with the writer in the middle of a write and
// records waiting behind it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "SaveFolderFixture.h"

namespace glint {
namespace {

constexpr int kKills = 1000;
constexpr int32_t kMarkerBestScore = 4242;

using SaveKillTest = SaveFolderTest;

// Saves without end, telling the parent through `ready` once the first save is on disk.
[[noreturn]] void SaveForever(const std::string& folder, int ready) {
  DataManager::ResetInstance();
  DataManager::SetDataFolder(folder);
  DataManager& manager = DataManager::Instance();
  for (int32_t credits = manager.CreditScore() + 1;; ++credits) {
    manager.SetCreditScore(credits);
    // Growing the record moves the file's length, so a cut would show.
    if (credits % 3 == 0) manager.UnlockTheme(credits % 12);
    manager.SaveData();
    if (ready >= 0) {
      manager.Flush();
      const char byte = 1;
      (void)!::write(ready, &byte, 1);
      ::close(ready);
      ready = -1;
    }
  }
}

TEST_F(SaveKillTest, KilledAtAnyMomentTheFileHoldsACompleteRecord) {
  {
    DataManager& manager = DataManager::Instance();
    manager.CompleteLevel(kMarkerBestScore);
    DataManager::ResetInstance();
  }
  std::mt19937 random(20261223);
  std::uniform_int_distribution<int> delayMicros(0, 2000);
  int32_t lastCredits = 0;
  int killedMidWrite = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      SaveForever(folder_, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    char byte = 0;
    const bool started = ::read(pipeEnds[0], &byte, 1) == 1;
    ::close(pipeEnds[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(started) << "saving child " << kill << " never completed a save";
    // A temporary file left behind means the kill landed inside a save.
    if (std::filesystem::exists(SavePath() + ".tmp")) ++killedMidWrite;

    DecodeResult decoded = DecodePlayerData(ReadBytes(SavePath()));
    ASSERT_EQ(decoded.status, DecodeStatus::Ok) << "after kill " << kill << ": " << decoded.error;
    ASSERT_EQ(decoded.data.BestScore(), kMarkerBestScore) << "after kill " << kill;
    // Each child saved at least once before it was killed, so the balance only grows.
    ASSERT_GT(decoded.data.CurrentCredits(), lastCredits) << "after kill " << kill;
    lastCredits = decoded.data.CurrentCredits();
  }
  EXPECT_TRUE(AsideFiles().empty());
  RecordProperty("kills_inside_a_save", killedMidWrite);
  EXPECT_GT(killedMidWrite, 0);
}

}  // namespace
}  // namespace glint
