#pragma once
// A fresh data folder for a benchmark of the game scene: the save and the settings are kept
// there. When the object goes the data manager is reset and the folder removed, also when a
// benchmark gives up half-way.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "persistence/DataManager.h"
#include "platform/core/SettingsStore.h"

namespace glint::bench {

class BenchDataFolder {
 public:
  /// Makes "/tmp/glint-bench-`name`-XXXXXX" and points the save and the settings at it.
  explicit BenchDataFolder(const std::string& name) {
    std::string pattern = "/tmp/glint-bench-" + name + "-XXXXXX";
    if (!mkdtemp(pattern.data())) return;
    path_ = pattern;
    DataManager::ResetInstance();
    DataManager::SetDataFolder(path_);
    SettingsStore::Instance().Open(path_);
  }
  ~BenchDataFolder() {
    if (path_.empty()) return;
    DataManager::ResetInstance();
    std::filesystem::remove_all(path_);
  }
  BenchDataFolder(const BenchDataFolder&) = delete;
  BenchDataFolder& operator=(const BenchDataFolder&) = delete;

  /// False when no folder could be made (nothing was set up then).
  bool made() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace glint::bench
