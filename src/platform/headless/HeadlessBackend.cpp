// The headless back end: the same SDL renderer code as the window, drawing in software into
// a surface of the requested size; no video or audio subsystem is started.
#include <SDL.h>

#include "platform/backend/Backend.h"
#include "platform/headless/HeadlessHostDevice.h"
#include "platform/backend/NullAudioDevice.h"
#include "platform/sdl/SdlRenderDevice.h"

namespace glint {

Backend CreateHeadlessBackend(const BackendOptions& options, std::string& error) {
  if (options.size.x <= 0 || options.size.y <= 0 || options.size.x > kMaxOffscreenEdge ||
      options.size.y > kMaxOffscreenEdge) {
    error = "offscreen size must be between 1 and " + std::to_string(kMaxOffscreenEdge) +
            " pixels a side";
    return {};
  }
  auto libraries = SdlLibraries::Acquire(error);
  if (!libraries) return {};
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");

  auto display = std::make_shared<SdlDisplay>();
  display->libraries = libraries;
  display->surface = SDL_CreateRGBSurfaceWithFormat(0, options.size.x, options.size.y, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
  if (display->surface == nullptr) {
    error = std::string("cannot make the offscreen surface: ") + SDL_GetError();
    return {};
  }
  display->renderer = SDL_CreateSoftwareRenderer(display->surface);
  if (display->renderer == nullptr) {
    error = std::string("cannot draw offscreen: ") + SDL_GetError();
    return {};
  }

  Backend backend;
  backend.host = std::make_unique<HeadlessHostDevice>(display);
  backend.render = std::make_unique<SdlRenderDevice>(
      display, options.offscreenDrawsEveryFrame ? DrawMode::Immediate : DrawMode::Deferred);
  backend.audio = std::make_unique<NullAudioDevice>();
  return backend;
}

}  // namespace glint
