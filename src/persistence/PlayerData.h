#pragma once
// The player's lasting state: best score, credits, selected theme and owned themes.
#include <cstdint>
#include <optional>
#include <utility>

#include "persistence/PlayerThemeMap.h"

namespace glint {

/// One player record. Plain value: copying copies everything; setters never touch a file.
class PlayerData {
 public:
  /// The record of a first start: all zero, theme 0 owned.
  static PlayerData InitializePlayerLvlData();

  int32_t BestScore() const { return bestScore_; }
  void SetBestScore(int32_t value) { bestScore_ = value; }

  int32_t CurrentCredits() const { return currentCredits_; }
  void SetCurrentCredits(int32_t value) { currentCredits_ = value; }

  /// Catalogue index (0-based) of the selected theme.
  int32_t CurrentItem() const { return currentItem_; }
  void SetCurrentItem(int32_t value) { currentItem_ = value; }

  /// The owned themes; empty optional when a file carried no map (an old record).
  const std::optional<PlayerThemeMap>& PlayerUnlockedThemes() const { return playerUnlockedThemes_; }
  std::optional<PlayerThemeMap>& PlayerUnlockedThemes() { return playerUnlockedThemes_; }
  void SetPlayerUnlockedThemes(std::optional<PlayerThemeMap> themes) {
    playerUnlockedThemes_ = std::move(themes);
  }

  bool operator==(const PlayerData&) const = default;

 private:
  int32_t bestScore_ = 0;
  int32_t currentCredits_ = 0;
  int32_t currentItem_ = 0;
  std::optional<PlayerThemeMap> playerUnlockedThemes_;
};

/// Theme index every player owns from the first start.
inline constexpr int32_t kFirstThemeIndex = 0;

}  // namespace glint
