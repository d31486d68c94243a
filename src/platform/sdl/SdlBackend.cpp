// The window back end: a resizable HiDPI window, a vsynced renderer (software when nothing
// better starts), game controllers, SDL_mixer sound, or silence when there is no sound device.
#include <SDL.h>

#include <cstdlib>

#include "platform/backend/Backend.h"
#include "platform/backend/NullAudioDevice.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlHostDevice.h"
#include "platform/sdl/SdlRenderDevice.h"

namespace glint {
namespace {

void SetWindowHints() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // The game pauses on focus loss; minimising as well would hide the pause screen.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Touch is read as touch; a synthetic mouse click on top would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // On Android the back button reaches the game as SDLK_AC_BACK instead of closing it.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // Controller buttons by their place, not their label: A is the south button on every
  // controller (on some, SDL would otherwise swap A and B to match the printed letters).
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  const char* forcedDriver = std::getenv("SDL_RENDER_DRIVER");
  if (forcedDriver != nullptr && forcedDriver[0] != '\0') {
    // A forced driver turns SDL's own command batching off unless asked for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  }
}

SDL_Renderer* CreateRenderer(SDL_Window* window, bool& vsync) {
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) {
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "no accelerated renderer (%s); drawing in software",
                SDL_GetError());
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer == nullptr) return nullptr;
  SDL_RendererInfo info{};
  vsync =
      SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  return renderer;
}

}  // namespace

Backend CreateSdlBackend(const BackendOptions& options, std::string& error) {
  if (options.size.x <= 0 || options.size.y <= 0) {
    error = "window size must be positive";
    return {};
  }
  auto libraries = SdlLibraries::Acquire(error);
  if (!libraries) return {};
  SetWindowHints();

  auto display = std::make_shared<SdlDisplay>();
  display->libraries = libraries;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return {};
  }
  display->ownsVideo = true;
  // The game plays without controllers when their subsystem cannot start.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    display->ownsControllers = true;
  } else {
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "no game controllers: %s", SDL_GetError());
  }
  // Hidden until HostDevice::ShowWindow has put it where it was last time.
  display->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, options.size.x, options.size.y,
                                     SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (display->window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return {};
  }
  display->renderer = CreateRenderer(display->window, display->vsync);
  if (display->renderer == nullptr) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return {};
  }

  Backend backend;
  backend.host = std::make_unique<SdlHostDevice>(display);
  backend.render = std::make_unique<SdlRenderDevice>(display, DrawMode::Immediate);
  std::string audioError;
  backend.audio = SdlAudioDevice::Open(libraries, audioError);
  if (!backend.audio) {
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "playing without sound: %s", audioError.c_str());
    backend.audio = std::make_unique<NullAudioDevice>();
  }
  return backend;
}

}  // namespace glint
