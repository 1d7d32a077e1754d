#include "engine/store/wal_checkpointer.h"

#include <chrono>

#include "engine/core/log.h"

namespace qe {

namespace {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHaveThreads = false;
#else
constexpr bool kHaveThreads = true;
#endif
/// The checkpoint's connection waits this long for the file's locks.
constexpr int kBusyTimeoutMs = 2000;
}  // namespace

bool WalCheckpointer::Start(sqlite3* db, const std::filesystem::path& file) {
  Stop();
  if (!kHaveThreads || !db) return false;
  // The thread's own connection, opened here: when it cannot be, SQLite's own
  // checkpoints stay with the writing connection.
  const std::u8string u8 = file.u8string();
  const std::string name(u8.begin(), u8.end());
  sqlite3* own = nullptr;
  if (sqlite3_open_v2(name.c_str(), &own, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    LogWarning("store: no checkpoints apart for {} ({}); the game's own saves do them", name,
               own ? sqlite3_errmsg(own) : "out of memory");
    sqlite3_close_v2(own);
    return false;
  }
  sqlite3_busy_timeout(own, kBusyTimeoutMs);
  // A connection opens the file's log at its first read; until then a checkpoint on it
  // finds no log and copies nothing.
  sqlite3_exec(own, "PRAGMA schema_version", nullptr, nullptr, nullptr);
  m_db = db;
  m_pending = m_urgent = m_stop = false;
  m_checkpoints = 0;
  sqlite3_wal_hook(db, &WalCheckpointer::OnCommit, this);  // replaces SQLite's own checkpoints
  m_thread = std::thread(&WalCheckpointer::Run, this, own);
  return true;
}

void WalCheckpointer::Stop() {
  if (!m_thread.joinable()) return;
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_wake.notify_one();
  m_thread.join();
  sqlite3_wal_autocheckpoint(m_db, kLogPages);  // SQLite's own checkpoints again
  m_db = nullptr;
}

int WalCheckpointer::Checkpoints() const {
  std::lock_guard lock(m_mutex);
  return m_checkpoints;
}

int WalCheckpointer::OnCommit(void* self, sqlite3*, const char*, int pages) {
  // On the writing thread, just after a commit: only a flag and a wake-up.
  auto& c = *static_cast<WalCheckpointer*>(self);
  bool wake = false;
  {
    std::lock_guard lock(c.m_mutex);
    wake = !c.m_pending || (pages >= kLogPages && !c.m_urgent);
    c.m_pending = true;
    c.m_urgent = c.m_urgent || pages >= kLogPages;
  }
  if (wake) c.m_wake.notify_one();
  return SQLITE_OK;
}

void WalCheckpointer::Run(sqlite3* db) {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_stop || m_pending; });
    // A while after the first commit, so that the saves of a busy moment share one flush.
    m_wake.wait_for(lock, std::chrono::milliseconds(kFlushDelayMs), [this] { return m_stop || m_urgent; });
    if (!m_pending) break;  // stopped with nothing to do
    m_pending = m_urgent = false;
    const bool stopping = m_stop;
    lock.unlock();
    // Passive: never waits for the writer, never blocks it. What it cannot copy now
    // (a reader in the way) is copied by the next one.
    const int rc = db ? sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) : SQLITE_OK;
    lock.lock();
    if (db && rc == SQLITE_OK) ++m_checkpoints;
    if (stopping) break;
  }
  lock.unlock();
  sqlite3_close_v2(db);
}

}  // namespace qe
