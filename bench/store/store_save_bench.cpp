// One save of the store as play makes it: a mission's counter moves and the store is
// saved, on a real file in the temporary folder. Reports the time of each save and the
// allocations it makes, through operator new and through SQLite's allocator.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/store/kv_store.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/sqlite_allocation_count.h"

namespace {
namespace fs = std::filesystem;

/// Made before SQLite's first use (benchmark's main runs after static initialisation).
const test_support::SqliteAllocationCount g_sqliteAllocations;

/// A store shaped like a player's: the level keys, settings and mission counters.
fs::path PlayersStore(const char* name) {
  const fs::path dir = fs::temp_directory_path() / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  qe::KvStore store;
  store.Open(dir / "store.sqlite3");
  for (int i = 0; i < 30; ++i) store.SetInt("missionNum" + std::to_string(i), i);
  store.SetInt("LevelUnlocked", 847);
  store.SetInt("LastPlayed", 847);
  store.SetString("userlanguage", "English");
  store.Save();
  return dir / "store.sqlite3";
}

void BM_SaveOneKey(benchmark::State& state) {
  const fs::path file = PlayersStore("quennel-bench-store");
  qe::KvStore store;
  store.Open(file);
  int balance = 0;
  for (int i = 0; i < 50; ++i) {  // warm: every statement and page in memory
    store.SetInt("missionNum3", ++balance);
    store.Save();
  }
  std::uint64_t news = 0, sqlite = 0, saves = 0;
  for (auto _ : state) {
    const std::uint64_t n0 = test_support::AllocationCount(), s0 = test_support::SqliteAllocationCount::Count();
    store.SetInt("missionNum3", ++balance);
    const bool ok = store.Save();
    news += test_support::AllocationCount() - n0;
    sqlite += test_support::SqliteAllocationCount::Count() - s0;
    ++saves;
    if (!ok) state.SkipWithError("the save failed");
  }
  state.counters["new_per_save"] = static_cast<double>(news) / static_cast<double>(saves);
  state.counters["sqlite_allocs_per_save"] = static_cast<double>(sqlite) / static_cast<double>(saves);
  store.Close();
  fs::remove_all(file.parent_path());
}
BENCHMARK(BM_SaveOneKey)->Repetitions(5)->ReportAggregatesOnly(false)->Unit(benchmark::kMicrosecond);

}  // namespace
