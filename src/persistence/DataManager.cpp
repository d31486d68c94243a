#include "persistence/DataManager.h"

#include "platform/core/AtomicFile.h"
#include "persistence/PersistenceLog.h"
#include "persistence/PlayerDataCodec.h"

namespace glint {

std::unique_ptr<DataManager> DataManager::instance_;
std::string DataManager::dataFolder_ = ".";
DataManager::SaveFailedHandler DataManager::onSaveFailed;

void DataManager::SetDataFolder(std::string folder) { dataFolder_ = std::move(folder); }

const std::string& DataManager::DataFolder() { return dataFolder_; }

DataManager& DataManager::Instance() {
  if (!instance_) {
    // Published before Setup, so anything Setup reaches sees the one instance.
    instance_.reset(new DataManager());
    instance_->Setup();
  }
  return *instance_;
}

void DataManager::ResetInstance() { instance_.reset(); }

void DataManager::Setup() {
  fileKeyPath_ = dataFolder_ + kSaveFileName;
  unreadableFileInPlace_ = false;
  if (readData(fileKeyPath_)) {
    if (!playerData_.PlayerUnlockedThemes()) {
      // An old record without owned themes: credits start over and the first theme is
      // owned. The file stays as it is until the next save writes the migrated record.
      playerData_.SetCurrentCredits(0);
      PlayerThemeMap themes;
      themes.Add(kFirstThemeIndex, PlayerThemeData{});
      playerData_.SetPlayerUnlockedThemes(std::move(themes));
    }
    return;
  }
  playerData_ = PlayerData::InitializePlayerLvlData();
  SaveData();
}

bool DataManager::readData(const std::string& path) {
  ReadFileResult file = ReadWholeFile(path, kMaxSaveFileBytes);
  if (file.status == ReadFileStatus::Missing) return false;
  std::string problem = file.error;
  if (file.status == ReadFileStatus::Ok) {
    DecodeResult decoded = DecodePlayerData(file.bytes);
    if (decoded.status == DecodeStatus::Ok) {
      playerData_ = std::move(decoded.data);
      return true;
    }
    problem = decoded.error;
  }
  PersistenceLog("save file " + path + " is unreadable (" + problem +
                 "); starting a fresh record and keeping the old file aside");
  unreadableFileInPlace_ = true;
  return false;
}

void DataManager::UnlockTheme(int32_t themeIndex) {
  auto& themes = playerData_.PlayerUnlockedThemes();
  if (!themes) themes.emplace();
  if (!themes->Add(themeIndex, PlayerThemeData{})) return;
  SaveData();
}

bool DataManager::IsThemeUnlocked(int32_t themeIndex) const {
  const auto& themes = playerData_.PlayerUnlockedThemes();
  return themes && themes->Contains(themeIndex);
}

void DataManager::CompleteLevel(int32_t score) {
  if (BestScore() < score) SetBestScore(score);
  SaveData();
}

bool DataManager::SaveData() { return writeData(fileKeyPath_); }

bool DataManager::InvalidateData() { return SaveData(); }

bool DataManager::writeData(const std::string& path) {
  std::string error;
  if (unreadableFileInPlace_ && path == fileKeyPath_) {
    auto aside = KeepFileAside(path, error);
    if (!aside) {
      ReportSaveFailure(error + "; the unreadable save file is left untouched");
      return false;
    }
    PersistenceLog("unreadable save file kept as " + *aside);
    unreadableFileInPlace_ = false;
  }
  const std::vector<uint8_t> bytes = EncodePlayerData(playerData_);
  if (!WriteFileAtomically(path, bytes, error)) {
    ReportSaveFailure(error);
    return false;
  }
  return true;
}

void DataManager::ReportSaveFailure(const std::string& reason) {
  PersistenceLog("saving the player record failed: " + reason +
                 "; the game goes on with the record in memory and the next save tries again");
  if (onSaveFailed) onSaveFailed(reason);
}

}  // namespace glint
