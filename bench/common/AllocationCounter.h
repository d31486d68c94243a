#pragma once

#include <cstdint>

namespace glint::bench {

/// Number of calls to the global operator new so far in this process (all threads).
std::uint64_t HeapAllocations();

/// While on, the next allocation aborts the process: run the benchmark under a debugger with
/// this set around a steady-state step to see where an unexpected allocation comes from.
void AbortOnNextAllocation(bool on);

}  // namespace glint::bench
