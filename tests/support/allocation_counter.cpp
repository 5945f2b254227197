#include "tests/support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_counting{false};
std::atomic<bool> g_thisThreadOnly{false};
std::atomic<size_t> g_allocations{0};
thread_local bool t_countingThread = false;

void* Allocate(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed) &&
      (t_countingThread || !g_thisThreadOnly.load(std::memory_order_relaxed)))
    g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace engine::testing {

AllocationCounter::AllocationCounter(Threads threads) {
  g_allocations = 0;
  g_thisThreadOnly = threads == Threads::This;
  t_countingThread = true;
  g_counting = true;
}

AllocationCounter::~AllocationCounter() {
  g_counting = false;
  t_countingThread = false;
}

size_t AllocationCounter::count() const {
  return g_allocations.load();
}

}  // namespace engine::testing

// Every plain form is replaced together, so memory always returns to the allocator it came from.
void* operator new(std::size_t size) {
  return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
  return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
