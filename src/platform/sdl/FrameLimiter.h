#pragma once
// Paces frames to a fixed rate when presenting does not wait for the display. Drivers cannot
// be trusted to say so (the software renderer on the dummy driver reports vsync and presents
// at once), so the limiter always runs: a frame that arrives within a small tolerance of its
// due time, as a real 60 Hz vsync gives, is never held back.
#include <cstdint>

namespace glint {

class FrameLimiter {
 public:
  /// `framesPerSecond` must be positive.
  explicit FrameLimiter(double framesPerSecond);

  /// Sleeps until the next frame is due. A frame that is late, or due within the tolerance,
  /// is not held back, and the schedule restarts from now (late frames never make the
  /// following ones hurry).
  void Wait();

 private:
  std::uint64_t ticksPerFrame_;
  std::uint64_t toleranceTicks_;
  std::uint64_t nextFrame_ = 0;  // performance-counter tick the next frame is due; 0 = unset
};

}  // namespace glint
