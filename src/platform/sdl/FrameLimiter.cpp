#include "platform/sdl/FrameLimiter.h"

#include <SDL.h>

namespace glint {
namespace {
constexpr std::uint64_t kMillisecondsPerSecond = 1000;
// SDL_Delay can oversleep by about a millisecond; the last stretch is spun instead.
constexpr std::uint64_t kSpinMilliseconds = 1;
// A frame this close to its due time goes at once: the display's own refresh is pacing it.
constexpr double kToleranceSeconds = 0.002;
}  // namespace

FrameLimiter::FrameLimiter(double framesPerSecond)
    : ticksPerFrame_(static_cast<std::uint64_t>(static_cast<double>(SDL_GetPerformanceFrequency()) /
                                                framesPerSecond)),
      toleranceTicks_(static_cast<std::uint64_t>(
          static_cast<double>(SDL_GetPerformanceFrequency()) * kToleranceSeconds)) {}

void FrameLimiter::Wait() {
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  std::uint64_t now = SDL_GetPerformanceCounter();
  if (nextFrame_ == 0 || now + toleranceTicks_ >= nextFrame_) {
    nextFrame_ = now + ticksPerFrame_;
    return;
  }
  while (now < nextFrame_) {
    const std::uint64_t remainingMs = (nextFrame_ - now) * kMillisecondsPerSecond / frequency;
    if (remainingMs > kSpinMilliseconds)
      SDL_Delay(static_cast<Uint32>(remainingMs - kSpinMilliseconds));
    now = SDL_GetPerformanceCounter();
  }
  nextFrame_ += ticksPerFrame_;
}

}  // namespace glint
