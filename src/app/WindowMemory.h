#pragma once
// The window's size, place and fullscreen state, kept in the settings store between runs.
#include <optional>

#include "platform/Math.h"
#include "platform/backend/HostDevice.h"

namespace glint {

class SettingsStore;

/// Settings keys (integers, screen coordinates; fullscreen 0 or 1).
inline constexpr const char* kWindowWidthKey = "window_w";
inline constexpr const char* kWindowHeightKey = "window_h";
inline constexpr const char* kWindowXKey = "window_x";
inline constexpr const char* kWindowYKey = "window_y";
inline constexpr const char* kWindowFullscreenKey = "window_fullscreen";

/// The window as the last run left it, or nothing when no run remembered one (or the values
/// are not a window). A size given on the command line (`sizeOverride`) wins over the
/// remembered size; the place and fullscreen state are still the remembered ones.
std::optional<WindowPlacement> RememberedWindow(const SettingsStore& settings,
                                                std::optional<Vec2i> sizeOverride);

/// Stores `placement` for the next start and saves the settings. Returns false when the
/// settings file could not be written.
bool RememberWindow(SettingsStore& settings, const WindowPlacement& placement);

}  // namespace glint
