#pragma once

#include <cstdint>

namespace glint::bench {

/// Number of calls to the global operator new so far in this process (all threads).
std::uint64_t HeapAllocations();

}  // namespace glint::bench
