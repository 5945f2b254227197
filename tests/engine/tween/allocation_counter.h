#pragma once

#include <cstddef>

namespace engine {

// Heap allocations made through operator new by this test program so far.
size_t AllocationCount();

}  // namespace engine
