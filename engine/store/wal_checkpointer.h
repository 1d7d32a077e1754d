#pragma once
// Moves a connection's checkpoints (copying the write-ahead log into the database file,
// with the flushes to the disk that makes) off the thread that writes: a thread of its
// own, with its own connection to the file, checkpoints a short while after commits and
// at once when the log has grown long. Commits then only append to the log, so a save
// never waits for the disk. Where there are no threads (the browser build) the
// connection keeps SQLite's own checkpoints.
#include <sqlite3.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace qe {

class WalCheckpointer {
 public:
  /// How long after a commit the log is flushed at the latest: what a power cut may cost.
  static constexpr int kFlushDelayMs = 2000;
  /// Log pages after which a checkpoint starts at once (SQLite's own threshold).
  static constexpr int kLogPages = 1000;

  WalCheckpointer() = default;
  ~WalCheckpointer() { Stop(); }
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  /// Takes over the checkpoints of `db`, open on `file` in write-ahead log mode.
  /// False (and SQLite's own checkpoints kept) where there are no threads.
  bool Start(sqlite3* db, const std::filesystem::path& file);
  /// Checkpoints what is pending, ends the thread and gives the checkpoints back to the
  /// connection. Call before the connection closes.
  void Stop();
  bool Running() const { return m_thread.joinable(); }
  /// Checkpoints completed since Start (tests watch it).
  int Checkpoints() const;

 private:
  static int OnCommit(void* self, sqlite3* db, const char* name, int pages);
  void Run(sqlite3* db);

  sqlite3* m_db = nullptr;
  std::thread m_thread;
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_pending = false;  ///< a commit since the last checkpoint
  bool m_urgent = false;   ///< the log has grown past kLogPages
  bool m_stop = false;
  int m_checkpoints = 0;
};

}  // namespace qe
