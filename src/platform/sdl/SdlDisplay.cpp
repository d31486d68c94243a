#include "platform/sdl/SdlDisplay.h"

#include <SDL.h>

namespace glint {

SdlDisplay::~SdlDisplay() {
  if (target != nullptr) SDL_DestroyTexture(target);
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (window != nullptr) SDL_DestroyWindow(window);
  if (surface != nullptr) SDL_FreeSurface(surface);
  if (ownsControllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace glint
