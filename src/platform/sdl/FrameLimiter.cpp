#include "platform/sdl/FrameLimiter.h"

#include <SDL.h>

namespace glint {
namespace {
constexpr std::uint64_t kMillisecondsPerSecond = 1000;
// SDL_Delay can oversleep by about a millisecond; the last stretch is spun instead.
constexpr std::uint64_t kSpinMilliseconds = 1;
}  // namespace

FrameLimiter::FrameLimiter(double framesPerSecond)
    : ticksPerFrame_(static_cast<std::uint64_t>(
          static_cast<double>(SDL_GetPerformanceFrequency()) / framesPerSecond)) {}

void FrameLimiter::Wait() {
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  std::uint64_t now = SDL_GetPerformanceCounter();
  if (nextFrame_ == 0 || now >= nextFrame_ + ticksPerFrame_) {
    // First frame, or more than a whole frame late: start the schedule again from here.
    nextFrame_ = now + ticksPerFrame_;
    return;
  }
  while (now < nextFrame_) {
    const std::uint64_t remainingMs = (nextFrame_ - now) * kMillisecondsPerSecond / frequency;
    if (remainingMs > kSpinMilliseconds) SDL_Delay(static_cast<Uint32>(remainingMs - kSpinMilliseconds));
    now = SDL_GetPerformanceCounter();
  }
  nextFrame_ += ticksPerFrame_;
}

}  // namespace glint
