#pragma once
// Counts what SQLite asks of the allocator below it: its configured allocator is wrapped
// by the first counter made, which must be made before SQLite's first use (a static one
// in the test file). The engine's pool sits above it, so the count is what reaches the
// system. Counts every thread.
#include <sqlite3.h>

#include <atomic>
#include <cstdint>

namespace test_support {

class SqliteAllocationCount {
 public:
  SqliteAllocationCount() {
    if (s_installed) return;
    sqlite3_config(SQLITE_CONFIG_GETMALLOC, &s_base);
    sqlite3_mem_methods counting = s_base;
    counting.xMalloc = [](int n) {
      s_count.fetch_add(1, std::memory_order_relaxed);
      return s_base.xMalloc(n);
    };
    counting.xRealloc = [](void* p, int n) {
      s_count.fetch_add(1, std::memory_order_relaxed);
      return s_base.xRealloc(p, n);
    };
    s_installed = sqlite3_config(SQLITE_CONFIG_MALLOC, &counting) == SQLITE_OK;
  }
  /// False when SQLite was in use before the counter: nothing is counted then.
  static bool Installed() { return s_installed; }
  static std::uint64_t Count() { return s_count.load(std::memory_order_relaxed); }

 private:
  static inline sqlite3_mem_methods s_base{};
  static inline std::atomic<std::uint64_t> s_count{0};
  static inline bool s_installed = false;
};

}  // namespace test_support
