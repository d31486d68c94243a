#pragma once
// Recycles the memory of coroutine frames by size class. Routines are started and finish all
// the time during play (a bubble's float, a pick-up's flight); reusing their frames keeps the
// steady state free of heap allocations. Main thread only, like the routines themselves.
#include <cstddef>

namespace glint {

class RoutineFramePool {
 public:
  static constexpr std::size_t kGranule = 64;      ///< bytes; sizes round up to this
  static constexpr std::size_t kLargest = 4096;    ///< larger frames go straight to the heap

  static void* Allocate(std::size_t size);
  static void Release(void* frame, std::size_t size);
  /// Frames kept for reuse right now (for tests).
  static std::size_t FreeFrames();
};

}  // namespace glint
