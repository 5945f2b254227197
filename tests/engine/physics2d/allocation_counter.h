#pragma once

#include <cstddef>

namespace engine::testing {

// Counts the heap allocations made through operator new on any thread while it lives. The test
// program replaces the global operator new and delete to do the counting.
class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  size_t count() const;
};

}  // namespace engine::testing
