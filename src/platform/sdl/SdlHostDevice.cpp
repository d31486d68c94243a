#include "platform/sdl/SdlHostDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/sdl/SdlFolders.h"

namespace glint {

namespace {
// A wait returns at least this often, so the loop never sleeps for long without a look.
constexpr double kLongestEventWait = 1.0;
}  // namespace

SdlHostDevice::SdlHostDevice(std::shared_ptr<SdlDisplay> display) : display_(std::move(display)) {
  fingers_.reserve(10);  // a hand's worth, so touches do not allocate mid-game
}

Vec2 SdlHostDevice::WindowToOutput(int x, int y) const {
  int windowW = 0, windowH = 0, outputW = 0, outputH = 0;
  SDL_GetWindowSize(display_->window, &windowW, &windowH);
  SDL_GetRendererOutputSize(display_->renderer, &outputW, &outputH);
  if (windowW <= 0 || windowH <= 0) return {static_cast<float>(x), static_cast<float>(y)};
  return {static_cast<float>(x) * static_cast<float>(outputW) / static_cast<float>(windowW),
          static_cast<float>(y) * static_cast<float>(outputH) / static_cast<float>(windowH)};
}

Vec2 SdlHostDevice::TouchToOutput(float x, float y) const {
  int outputW = 0, outputH = 0;
  SDL_GetRendererOutputSize(display_->renderer, &outputW, &outputH);
  return {x * static_cast<float>(outputW), y * static_cast<float>(outputH)};
}

void SdlHostDevice::UpdateHeld(bool wasHeld, HostInput& input) {
  const bool held = AnyHeld();
  if (held == wasHeld) return;
  if (held) {
    pressedThisPoll_ = true;
    input.pointerHeld = true;
  } else if (pressedThisPoll_) {
    // Pressed and released between two frames: let the game see one held frame.
    releaseNextPoll_ = true;
  } else {
    input.pointerHeld = false;
  }
}

void SdlHostDevice::ReleaseEverything(HostInput& input) {
  mouseHeld_ = false;
  spaceHeld_ = false;
  fingers_.clear();
  releaseNextPoll_ = false;
  input.pointerHeld = false;
}

void SdlHostDevice::Poll(HostInput& input) {
  pressedThisPoll_ = false;
  if (releaseNextPoll_) {
    releaseNextPoll_ = false;
    if (!AnyHeld()) input.pointerHeld = false;
  }
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event, input);
}

void SdlHostDevice::Handle(const SDL_Event& event, HostInput& input) {
  const bool wasHeld = AnyHeld();
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      input.quitRequested = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        ReleaseEverything(input);
        input.focusLost = true;
        return;
      }
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.focusGained = true;
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
          event.window.event == SDL_WINDOWEVENT_HIDDEN) {
        minimised_ = true;
      }
      if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
          event.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
          event.window.event == SDL_WINDOWEVENT_SHOWN ||
          event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        minimised_ = false;
      }
      input.minimised = minimised_;
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) input.quitRequested = true;
      break;
    // On a phone the app going to the background is the loss of focus.
    case SDL_APP_WILLENTERBACKGROUND:
      ReleaseEverything(input);
      input.focusLost = true;
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      input.focusGained = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      mouseHeld_ = event.type == SDL_MOUSEBUTTONDOWN;
      input.pointerPosition = WindowToOutput(event.button.x, event.button.y);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      input.pointerPosition = WindowToOutput(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      // Natural scrolling reports flipped steps; the game wants the wheel's own direction.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.wheel += Vec2{event.wheel.preciseX * flip, event.wheel.preciseY * flip};
      break;
    }
    case SDL_FINGERDOWN:
      if (std::find(fingers_.begin(), fingers_.end(), event.tfinger.fingerId) == fingers_.end()) {
        fingers_.push_back(event.tfinger.fingerId);
      }
      if (fingers_.front() == event.tfinger.fingerId) {
        input.pointerPosition = TouchToOutput(event.tfinger.x, event.tfinger.y);
      }
      break;
    case SDL_FINGERMOTION:
      if (!fingers_.empty() && fingers_.front() == event.tfinger.fingerId) {
        input.pointerPosition = TouchToOutput(event.tfinger.x, event.tfinger.y);
      }
      break;
    case SDL_FINGERUP: {
      auto found = std::find(fingers_.begin(), fingers_.end(), event.tfinger.fingerId);
      if (found == fingers_.begin()) {
        input.pointerPosition = TouchToOutput(event.tfinger.x, event.tfinger.y);
      }
      if (found != fingers_.end()) fingers_.erase(found);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = event.type == SDL_KEYDOWN;
      const SDL_Keycode key = event.key.keysym.sym;
      if (key == SDLK_SPACE) {
        if (down && event.key.repeat == 0) input.submitPressed = true;
        spaceHeld_ = down;
        break;
      }
      if (!down || event.key.repeat != 0) break;
      if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        input.backPressed = true;
      } else if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) &&
                                     (event.key.keysym.mod & KMOD_ALT) != 0)) {
        SetFullscreen(!IsFullscreen());
      }
      break;
    }
    default:
      break;
  }
  UpdateHeld(wasHeld, input);
}

double SdlHostDevice::FrameDelta() {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const std::uint64_t last = lastFrameCounter_;
  lastFrameCounter_ = now;
  // The first frame follows loading, which is not game time.
  if (last == 0) return 1.0 / kTargetFramesPerSecond;
  return static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlHostDevice::WaitForNextFrame() {
  // Runs even when the renderer claims vsync: with a real 60 Hz refresh it never sleeps.
  limiter_.Wait();
}

void SdlHostDevice::WaitForEvents(double maxSeconds) {
  const int ms = static_cast<int>(std::clamp(maxSeconds, 0.0, kLongestEventWait) * 1000.0);
  SDL_WaitEventTimeout(nullptr, ms);  // leaves the event queued for the next Poll
  lastFrameCounter_ = 0;              // the wait is not game time
}

void SdlHostDevice::SetIcon(const std::string& path) {
  SDL_Surface* icon = IMG_Load(path.c_str());
  if (icon == nullptr) {
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "no window icon: %s", IMG_GetError());
    return;
  }
  SDL_SetWindowIcon(display_->window, icon);
  SDL_FreeSurface(icon);
}

void SdlHostDevice::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(display_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "cannot change fullscreen: %s", SDL_GetError());
  }
}

bool SdlHostDevice::SetWindowSize(Vec2i size) {
  if (size.x <= 0 || size.y <= 0) return false;
  SDL_SetWindowSize(display_->window, size.x, size.y);
  return true;
}

bool SdlHostDevice::IsFullscreen() const {
  return (SDL_GetWindowFlags(display_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlHostDevice::DisableScreenSleep() { SDL_DisableScreenSaver(); }

bool SdlHostDevice::OpenUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "cannot open %s: %s", url.c_str(), SDL_GetError());
    return false;
  }
  return true;
}

std::string SdlHostDevice::UserDataFolder() { return SdlPreferenceFolder(); }

std::string SdlHostDevice::UserCacheFolder() { return DesktopCacheFolder(); }

std::string SdlHostDevice::ProgramFolder() { return SdlProgramFolder(); }

std::vector<std::string> SdlHostDevice::PreferredLocales() {
  std::vector<std::string> out;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return out;
  for (const SDL_Locale* l = locales; l->language; ++l) {
    std::string code = l->language;
    if (l->country) code += std::string("_") + l->country;
    out.push_back(code);
  }
  SDL_free(locales);
  return out;
}

}  // namespace glint
