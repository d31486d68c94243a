#include "app/WindowMemory.h"

#include "platform/core/SettingsStore.h"

namespace glint {

std::optional<WindowPlacement> RememberedWindow(const SettingsStore& settings,
                                                std::optional<Vec2i> sizeOverride) {
  for (const char* key : {kWindowWidthKey, kWindowHeightKey, kWindowXKey, kWindowYKey}) {
    if (!settings.HasKey(key)) return std::nullopt;
  }
  WindowPlacement place;
  place.size = {settings.GetInt(kWindowWidthKey), settings.GetInt(kWindowHeightKey)};
  if (place.size.x <= 0 || place.size.y <= 0) return std::nullopt;  // a hand-edited file
  place.position = {settings.GetInt(kWindowXKey), settings.GetInt(kWindowYKey)};
  place.fullscreen = settings.GetInt(kWindowFullscreenKey) != 0;
  if (sizeOverride) place.size = *sizeOverride;
  return place;
}

bool RememberWindow(SettingsStore& settings, const WindowPlacement& placement) {
  settings.SetInt(kWindowWidthKey, placement.size.x);
  settings.SetInt(kWindowHeightKey, placement.size.y);
  settings.SetInt(kWindowXKey, placement.position.x);
  settings.SetInt(kWindowYKey, placement.position.y);
  settings.SetInt(kWindowFullscreenKey, placement.fullscreen ? 1 : 0);
  return settings.Save();
}

}  // namespace glint
