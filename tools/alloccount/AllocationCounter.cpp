#include "AllocationCounter.h"

#include <execinfo.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define GLINT_ALLOC_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLINT_ALLOC_SANITIZED 1
#endif
#endif

namespace {

constexpr int kMaxFrames = 32;

// Plain thread-locals of the program itself: reading them never allocates, which is what
// lets the allocator's own entry points use them.
thread_local std::uint64_t threadAllocations = 0;
thread_local bool recordNext = false;
thread_local void* recorded[kMaxFrames];
thread_local int recordedDepth = 0;
std::atomic<std::uint64_t> allAllocations{0};
std::atomic<bool> hooked{false};

void CountOne() {
  ++threadAllocations;
  allAllocations.fetch_add(1, std::memory_order_relaxed);
  if (recordNext) {
    recordNext = false;  // first, since taking the stack may itself allocate
    recordedDepth = backtrace(recorded, kMaxFrames);
  }
}

}  // namespace

#if defined(GLINT_ALLOC_SANITIZED)

// The sanitizer owns malloc and operator new; it calls an installed hook on every allocation
// of either kind.
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*malloc_hook)(const volatile void*, std::size_t), void (*free_hook)(const volatile void*));

namespace {
void OnAllocate(const volatile void*, std::size_t) { CountOne(); }
void OnFree(const volatile void*) {}

// Installed before main, so that every allocation of the program's own code is seen.
[[maybe_unused]] const bool installed = [] {
  hooked = __sanitizer_install_malloc_and_free_hooks(&OnAllocate, &OnFree) != 0;
  return true;
}();
}  // namespace

#else

// The C library's allocator under its own names, which replacing malloc leaves in place.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* memory);
}

namespace {
[[maybe_unused]] const bool installed = [] {
  hooked = true;
  return true;
}();
}  // namespace

// The whole family is replaced together, as the C library asks of a replacement: the C++
// runtime's operator new and delete call these, so they count too.
extern "C" {
void* malloc(std::size_t size) {
  CountOne();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  CountOne();
  return __libc_calloc(count, size);
}
void* realloc(void* memory, std::size_t size) {
  // realloc(p, 0) frees, and allocates nothing.
  if (memory == nullptr || size != 0) CountOne();
  return __libc_realloc(memory, size);
}
void free(void* memory) { __libc_free(memory); }
void* memalign(std::size_t alignment, std::size_t size) {
  CountOne();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
  CountOne();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  CountOne();
  void* memory = __libc_memalign(alignment, size);
  if (memory == nullptr && size != 0) return ENOMEM;
  *out = memory;
  return 0;
}
}

#endif

namespace glint::alloc {

std::uint64_t ThreadAllocations() { return threadAllocations; }
std::uint64_t AllAllocations() { return allAllocations.load(std::memory_order_relaxed); }
bool Counting() { return hooked.load(); }

void RecordNextAllocation(bool on) {
  if (on) {
    static thread_local bool primed = false;
    if (!primed) {
      void* prime[1];
      backtrace(prime, 1);  // the first call loads the unwinder, which allocates
      primed = true;
    }
    recordedDepth = 0;
  }
  recordNext = on;
}

void PrintRecordedAllocation() {
  if (recordedDepth > 0) backtrace_symbols_fd(recorded, recordedDepth, 2);
}

}  // namespace glint::alloc
