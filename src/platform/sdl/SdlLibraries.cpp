#include "platform/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace glint {

std::shared_ptr<SdlLibraries> SdlLibraries::Acquire(std::string& error) {
  // Only the main thread creates back ends, so a plain static is enough.
  static std::weak_ptr<SdlLibraries> running;
  if (auto existing = running.lock()) return existing;

  // No subsystem yet: the window back end adds video and audio, the headless one needs neither.
  if (SDL_Init(0) != 0) {
    error = std::string("SDL could not start: ") + SDL_GetError();
    return nullptr;
  }
  const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
  if ((IMG_Init(wanted) & wanted) != wanted) {
    error = std::string("SDL_image could not start PNG and JPEG support: ") + IMG_GetError();
    IMG_Quit();
    SDL_Quit();
    return nullptr;
  }
  if (TTF_Init() != 0) {
    error = std::string("SDL_ttf could not start: ") + TTF_GetError();
    IMG_Quit();
    SDL_Quit();
    return nullptr;
  }
  std::shared_ptr<SdlLibraries> libraries(new SdlLibraries());
  running = libraries;
  return libraries;
}

SdlLibraries::~SdlLibraries() {
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

}  // namespace glint
