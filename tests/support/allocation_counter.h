#pragma once

#include <cstddef>

namespace engine::testing {

// Counts the heap allocations made through operator new while it lives: on any thread, or only
// on the thread that made it (a frame's own, without the workers running beside it). A program
// that links this counter has its global operator new and delete replaced to do the counting.
class AllocationCounter {
 public:
  enum class Threads { Any, This };

  explicit AllocationCounter(Threads threads = Threads::Any);
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  size_t count() const;
};

}  // namespace engine::testing
