#pragma once

#include <cstdint>

namespace glint::bench {

/// Number of calls to the global operator new so far in this process (all threads).
std::uint64_t HeapAllocations();

/// While on, the call stack of the next allocation is kept (without stopping), for
/// PrintRecordedAllocation to write to stderr: addresses for addr2line.
void RecordNextAllocation(bool on);
void PrintRecordedAllocation();

}  // namespace glint::bench
