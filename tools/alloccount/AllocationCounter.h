#pragma once

#include <cstdint>

// Heap allocations counted at the allocator itself: malloc, calloc, realloc, the aligned forms
// and every operator new alike (C++ allocations reach the heap through malloc, so a C library's
// or SDL's own malloc counts as much as a std::vector growing).
//
// Two ways of counting, one meaning:
// - a plain build replaces malloc and its family in the program, counts, and hands on to the C
//   library's own allocator;
// - under the address sanitizer, which owns the heap, the sanitizer's allocation hook counts.
// Counts are per thread: a frame or a physics step runs on the calling thread, and a thread of
// its own (audio, a file writer) allocating meanwhile is not the frame allocating.

namespace glint::alloc {

/// Allocations made so far by the calling thread.
std::uint64_t ThreadAllocations();

/// Allocations made so far by every thread of the process.
std::uint64_t AllAllocations();

/// False when this build could not hook the allocator, so a count of 0 proves nothing.
bool Counting();

/// While on, the call stack of the calling thread's next allocation is kept, for
/// PrintRecordedAllocation to write to stderr (addresses for addr2line).
void RecordNextAllocation(bool on);
void PrintRecordedAllocation();

/// The calling thread's allocations since it was made.
class Scope {
 public:
  Scope() : start_(ThreadAllocations()) {}
  std::uint64_t Count() const { return ThreadAllocations() - start_; }

 private:
  std::uint64_t start_;
};

}  // namespace glint::alloc

// The short names the benchmarks use.
namespace glint::bench {
inline std::uint64_t HeapAllocations() { return alloc::ThreadAllocations(); }
using alloc::PrintRecordedAllocation;
using alloc::RecordNextAllocation;
}  // namespace glint::bench
