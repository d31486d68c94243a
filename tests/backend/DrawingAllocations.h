#pragma once
// The check that a warm frame of drawing allocates nothing. SDL's software geometry path still
// allocates inside SDL; while the build lists drawing as a pending cause
// (GLINT_PENDING_ALLOCATIONS), a count above 0 is reported as a skip that names it, not hidden.
#include <gtest/gtest.h>

#include <cstdint>

namespace glint::test {

inline void ExpectNoDrawingAllocations(std::uint64_t count) {
#if defined(GLINT_PENDING_DRAWING_ALLOCATIONS)
  if (count != 0) {
    GTEST_SKIP() << "[drawing] a warm frame allocated " << count
                 << " times (pending: drawing is listed in GLINT_PENDING_ALLOCATIONS)";
  }
#endif
  EXPECT_EQ(count, 0u);
}

}  // namespace glint::test
