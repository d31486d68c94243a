#pragma once
// Counts calls to the global operator new while a scope is open, to prove a hot path does
// not allocate.
#include <cstddef>

namespace glint::test {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  std::size_t Count() const;
};

}  // namespace glint::test
