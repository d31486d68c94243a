#include "themes/SelectedTheme.h"

#include "persistence/DataManager.h"
#include "persistence/PlayerData.h"
#include "themes/ThemeDataManager.h"

namespace glint {

int SelectedTheme() {
  const DataManager& data = DataManager::Instance();
  const int stored = data.CurrentTheme();
  const int count = static_cast<int>(ThemeDataManager::Instance().themesData.size());
  // A save edited by hand or written by a later version with more themes may name a theme
  // this build cannot dress the creature in.
  if (stored >= 0 && stored < count && data.IsThemeUnlocked(stored)) return stored;
  return kFirstThemeIndex;
}

}  // namespace glint
