#pragma once
// A SQLite file system for tests that wraps the real one and, while switched on, fails
// every write like a full disk: writes, growing a file and mapping more of the "-shm"
// index. Registered as the default while a FullDisk is alive.
#include <sqlite3.h>

namespace qe::test {

class FullDisk {
 public:
  FullDisk();
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  /// While full, every write fails with SQLITE_FULL.
  void SetFull(bool full);
};

}  // namespace qe::test
