/*
 * Builds the first-start record; adding its one theme leaves the map version at 1.
 */
#include "persistence/PlayerData.h"

namespace glint {

PlayerData PlayerData::InitializePlayerLvlData() {
  PlayerData data;
  PlayerThemeMap themes;
  themes.Add(kFirstThemeIndex, PlayerThemeData{});
  data.SetPlayerUnlockedThemes(std::move(themes));
  return data;
}

}  // namespace glint
