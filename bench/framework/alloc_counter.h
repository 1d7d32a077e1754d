#pragma once
// Counts every heap allocation of the process (the global operator new is replaced in
// alloc_counter.cpp), so benchmarks can report allocations per frame.
#include <cstdint>

namespace qn_bench {
std::uint64_t AllocationCount();
}
