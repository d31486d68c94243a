#pragma once
// One back end: the host (window, events, clock), the render device and the audio device.
#include <memory>
#include <string>

#include "platform/backend/AudioDevice.h"
#include "platform/backend/HostDevice.h"
#include "platform/backend/RenderDevice.h"

namespace glint {

struct BackendOptions {
  Vec2i size{720, 1280};        ///< window or offscreen size in pixels
  std::string title = "Glint Run";
  /// Headless only: rasterise every frame as it is drawn instead of only the frames read back
  /// (for measuring what drawing costs).
  bool offscreenDrawsEveryFrame = false;
};

struct Backend {
  std::unique_ptr<HostDevice> host;
  std::unique_ptr<RenderDevice> render;
  std::unique_ptr<AudioDevice> audio;
};

/// A real window with vsync (or a frame limiter), SDL_mixer sound and SDL_ttf text.
/// Returns an empty Backend and fills `error` when SDL cannot start.
Backend CreateSdlBackend(const BackendOptions& options, std::string& error);

/// No window and no sound device: fixed 1/60 s frames, an offscreen surface drawn by the same
/// renderer code as the window, a silent audio device that still tracks channel state.
Backend CreateHeadlessBackend(const BackendOptions& options, std::string& error);

}  // namespace glint
