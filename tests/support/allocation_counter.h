#pragma once
// Counts the heap allocations of a test binary: linking this source replaces the global
// operator new, so a test can assert that a stretch of code allocates nothing.
#include <cstdint>

namespace qn_test {

/// Allocations made by this process so far (every form of operator new).
std::uint64_t AllocationCount();

/// Allocations made while it lived.
class AllocationScope {
 public:
  AllocationScope() : m_start(AllocationCount()) {}
  std::uint64_t Count() const { return AllocationCount() - m_start; }

 private:
  std::uint64_t m_start;
};

}  // namespace qn_test
