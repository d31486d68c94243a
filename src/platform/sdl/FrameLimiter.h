#pragma once
// Paces frames to a fixed rate when presenting does not wait for the display (vsync refused,
// as the dummy and software drivers do).
#include <cstdint>

namespace glint {

class FrameLimiter {
 public:
  /// `framesPerSecond` must be positive.
  explicit FrameLimiter(double framesPerSecond);

  /// Sleeps until the next frame is due. A frame that ran late does not make the following
  /// ones hurry: the schedule restarts from now.
  void Wait();

 private:
  std::uint64_t ticksPerFrame_;
  std::uint64_t nextFrame_ = 0;  // performance-counter tick the next frame is due; 0 = unset
};

}  // namespace glint
