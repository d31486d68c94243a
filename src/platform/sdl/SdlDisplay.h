#pragma once
// What one drawing surface is made of: the window (or the offscreen surface) and its renderer.
// The host and the render device both hold it, so neither can outlive what the other uses.
#include <memory>

#include "platform/sdl/SdlLibraries.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace glint {

struct SdlDisplay {
  std::shared_ptr<SdlLibraries> libraries;
  SDL_Window* window = nullptr;    ///< null for the offscreen surface
  SDL_Surface* surface = nullptr;  ///< the offscreen target; null with a window
  SDL_Renderer* renderer = nullptr;
  /// Offscreen only, once the surface was resized: the texture drawn into instead of
  /// `surface` (the renderer stays, and with it every texture already made).
  SDL_Texture* target = nullptr;
  bool vsync = false;      ///< the driver says presenting waits for the refresh
  bool ownsVideo = false;  ///< the video subsystem was started for this display
  bool ownsControllers = false;  ///< the game controller subsystem was started for it

  SdlDisplay() = default;
  ~SdlDisplay();
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;
};

}  // namespace glint
