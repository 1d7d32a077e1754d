#pragma once
// Counts every heap allocation of the binary that links qn_alloc_counter (it replaces
// the global operator new, once, in alloc_counter.cpp), so that a test or a benchmark can
// say how many allocations a steady frame makes.
#include <cstdint>

namespace test_support {

/// Allocations through operator new since the program started.
std::uint64_t AllocationCount();

}  // namespace test_support
