#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "AllocationCounter.h"

namespace glint::alloc {
namespace {

// Stored through a volatile pointer, so the compiler cannot drop an allocation it would
// otherwise see freed unused.
void* volatile sink = nullptr;

struct alignas(64) Wide {
  char bytes[64];
};

TEST(AllocationCounterTest, CountsEveryWayOfAllocating) {
  ASSERT_TRUE(Counting());
  struct Case {
    const char* name;
    std::function<void()> allocate;  // allocates once and frees again
  };
  const Case cases[] = {
      {"malloc", [] { sink = std::malloc(24); std::free(sink); }},
      {"calloc", [] { sink = std::calloc(3, 8); std::free(sink); }},
      {"realloc of nothing", [] { sink = std::realloc(nullptr, 40); std::free(sink); }},
      {"aligned_alloc", [] { sink = std::aligned_alloc(64, 128); std::free(sink); }},
      {"posix_memalign",
       [] {
         void* memory = nullptr;
         ASSERT_EQ(posix_memalign(&memory, 64, 100), 0);
         sink = memory;
         std::free(memory);
       }},
      {"strdup (inside the C library)", [] { sink = strdup("glint"); std::free(sink); }},
      {"operator new", [] { auto* p = new int(5); sink = p; delete p; }},
      {"operator new[]", [] { auto* p = new int[9]; sink = p; delete[] p; }},
      {"aligned operator new", [] { auto* p = new Wide; sink = p; delete p; }},
      {"nothrow operator new", [] { auto* p = new (std::nothrow) int(1); sink = p; delete p; }},
  };
  for (const Case& c : cases) {
    Scope scope;
    c.allocate();
    EXPECT_EQ(scope.Count(), 1u) << c.name;
  }
}

TEST(AllocationCounterTest, ReallocCountsWhenItAllocatesAndNotWhenItFrees) {
  void* memory = std::malloc(8);
  sink = memory;
  Scope grow;
  memory = std::realloc(memory, 4096);
  sink = memory;
  EXPECT_EQ(grow.Count(), 1u);
  Scope release;
  std::free(memory);
  EXPECT_EQ(release.Count(), 0u);
}

TEST(AllocationCounterTest, AContainerGrowingCountsAndAReusedOneDoesNot) {
  std::vector<int> values;
  Scope growing;
  for (int i = 0; i < 100; ++i) values.push_back(i);
  EXPECT_GT(growing.Count(), 0u);
  Scope reused;
  values.clear();
  for (int i = 0; i < 100; ++i) values.push_back(i);
  EXPECT_EQ(reused.Count(), 0u);
}

TEST(AllocationCounterTest, AnotherThreadCountsForThatThreadOnly) {
  const std::uint64_t allBefore = AllAllocations();
  std::uint64_t counted = 0;
  // Starting the thread allocates its state on this thread, outside the scopes below.
  std::thread other([&counted] {
    Scope scope;
    auto* p = new int(3);
    sink = p;
    delete p;
    counted = scope.Count();
  });
  Scope quiet;
  other.join();
  EXPECT_EQ(quiet.Count(), 0u);
  EXPECT_EQ(counted, 1u);
  EXPECT_GE(AllAllocations() - allBefore, 1u);
}

}  // namespace
}  // namespace glint::alloc
