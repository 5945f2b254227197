#pragma once

#include <cstddef>

namespace engine::testing {

// Counts the heap allocations made through operator new on any thread while it lives. A program
// that links this counter has its global operator new and delete replaced to do the counting.
class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  size_t count() const;
};

}  // namespace engine::testing
