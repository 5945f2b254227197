// Counts every operator new of the test program, so a test can prove a frame allocates nothing.
#include "tests/engine/tween/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Has a constant initial value, so it is ready even for allocations made by static constructors
// before main.
std::atomic<size_t> g_allocations{0};

// Counts the attempt before making it. A size of 0 becomes 1, because malloc(0) may return null,
// which would look like a failure here.
void* Allocate(size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace engine {

// The count only grows, so a caller compares readings taken before and after.
size_t AllocationCount() {
  return g_allocations.load(std::memory_order_relaxed);
}

}  // namespace engine

void* operator new(size_t size) {
  return Allocate(size);
}
void* operator new[](size_t size) {
  return Allocate(size);
}
// Does not go through Allocate, whose exception would end the program in a noexcept function; a
// failure returns null instead.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
// Every form of new above takes its memory from malloc, so every form of delete must use free.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
