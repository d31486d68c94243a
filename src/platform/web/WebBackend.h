#pragma once
// The browser back end: a WebGL canvas sized to the page, Web Audio, touch, mouse and keys,
// the page's visibility as focus, the data folder on IndexedDB.
#include <string>

#include "platform/backend/Backend.h"

namespace glint {

struct WebBackendSettings {
  /// Keep the canvas's drawing surface at BackendOptions::size instead of following the
  /// page's size times the device pixel ratio (a scripted run at a given size).
  bool fixedSize = false;
  /// Every frame advances exactly 1/60 s whatever the browser's frame rate (scripted runs
  /// that must match the headless desktop run step for step).
  bool fixedClock = false;
};

/// Starts drawing into the page's canvas "#canvas". Returns an empty Backend and fills
/// `error` when the browser gives no WebGL.
Backend CreateWebBackend(const BackendOptions& options, const WebBackendSettings& settings,
                         std::string& error);

}  // namespace glint
