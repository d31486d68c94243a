#include "AllocationCounter.h"

#include <execinfo.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Counting replacements of the global allocation functions, for the benchmark binaries only.
// The array, nothrow and aligned forms all route through these two, which count every call.

namespace {
std::atomic<std::uint64_t> allocations{0};
std::atomic<bool> record{false};
void* recorded[32];
int recordedDepth = 0;

void Count() {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (record.exchange(false, std::memory_order_relaxed)) {
    recordedDepth = backtrace(recorded, 32);
  }
}

void* Allocate(std::size_t size) {
  Count();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  Count();
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants the size to be a multiple of the alignment.
  const std::size_t rounded = (size + align - 1) / align * align;
  if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return p;
  throw std::bad_alloc();
}
}  // namespace

namespace glint::bench {
std::uint64_t HeapAllocations() { return allocations.load(std::memory_order_relaxed); }
void RecordNextAllocation(bool on) {
  if (on) {
    static bool primed = false;
    if (!primed) {
      void* prime[1];
      backtrace(prime, 1);  // the first call loads the unwinder, which allocates
      primed = true;
    }
    recordedDepth = 0;
  }
  record = on;
}
void PrintRecordedAllocation() {
  if (recordedDepth > 0) backtrace_symbols_fd(recorded, recordedDepth, 2);
}
}  // namespace glint::bench

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
