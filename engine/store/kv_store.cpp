#include "engine/store/kv_store.h"

#include <cerrno>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/move_aside.h"

#if defined(__EMSCRIPTEN__)
constexpr bool kInMemoryFileSystem = true;
#else
constexpr bool kInMemoryFileSystem = false;
#endif

namespace qe {
namespace fs = std::filesystem;

namespace {
/// Marks the file as ours ("QNKV"), so a foreign SQLite file is never taken for a store.
constexpr int kApplicationId = 0x514E4B56;
/// How long to wait for another process holding the file (a second copy of the game).
constexpr int kBusyTimeoutMs = 2000;

// Stored in the `type` column; the values must never change.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

/// Errors that mean the file itself is bad. A full disk, an I/O error, a busy or
/// read-only file are passing troubles of the machine, not of the file: such a file is
/// kept as it is.
bool IsDamage(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT; }

/// What a passing trouble means to the person at the machine, when SQLite's own message
/// would mislead (a read-only "-shm" reads "attempt to write a readonly database").
std::string Trouble(int code, const std::string& sqliteMessage) {
  switch (code) {
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_READONLY:
    case SQLITE_PERM: return "the file or its folder cannot be written (" + sqliteMessage + ")";
    case SQLITE_IOERR: return "the disk reported an error (" + sqliteMessage + ")";
    default: return sqliteMessage;
  }
}

/// SQLite's code of the last failure, SQLITE_FULL when the system said the disk is full
/// (SQLite reports a full disk met while growing the log's index as an I/O error).
int FailureCode(const SqliteDb& db) {
  const int code = db.ErrorCode();
  return code != SQLITE_OK && !IsDamage(code) && db.SystemErrno() == ENOSPC ? SQLITE_FULL : code;
}

std::string PathText(const fs::path& p) { return p.string(); }

/// True when `file` has a write-ahead log with something in it, which an immutable
/// read would not see.
bool HasPendingLog(const fs::path& file) {
  std::error_code ec;
  const fs::path wal = fs::path(file.string() + "-wal");
  const auto size = fs::file_size(wal, ec);
  return !ec && size > 0;
}
}  // namespace

// [SECTION] Opening

bool KvStore::Open(const fs::path& file) {
  Close();
  m_path = file;
  if (file.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      Report("open", fmt::format("Cannot create the folder {} for the settings store: {}; settings are kept in memory "
                                 "and not saved",
                                 PathText(file.parent_path()), ec.message()));
      StartInMemory();
      return false;
    }
  }

  {
    // Something other than a file (a folder, a FIFO, a device) is never opened: SQLite
    // would block on a FIFO or read a device without end.
    std::error_code ec;
    const fs::file_status st = fs::status(file, ec);
    if (fs::exists(st) && !fs::is_regular_file(st)) {
      Report("open", fmt::format("Cannot use the settings store {}: the path is not a regular file; settings are "
                                 "kept in memory and not saved; the path is left as it is",
                                 PathText(file)));
      StartInMemory();
      return false;
    }
  }

  Values loaded;
  OpenResult result = TryOpen(loaded);
  Values salvaged;
  if (result.status == OpenStatus::Damaged) {
    // Damage outside the key table (an index that disagrees with it) still lets every
    // key be read: those values go into the fresh file, so the level reached is kept.
    if (m_db.IsOpen() && Load(salvaged).status == OpenStatus::Ok) Adopt(salvaged);
    if (!MoveAside(result.reason, "was unreadable")) {
      StartInMemory();
      return false;
    }
    m_values.clear();
    loaded.clear();
    result = TryOpen(loaded);
  }
  if (result.status != OpenStatus::Ok) {
    Detach();
    m_db.Close();
    std::error_code ec;
    const bool exists = fs::exists(m_path, ec) || ec;
    const bool readAnyway = !result.loaded && exists && ReadUnwritable(loaded);
    if (readAnyway) result.loaded = true;
    if (result.loaded) Adopt(std::move(loaded));
    // Trying again later is safe when what is in memory came from the file (only keys
    // changed in play are written over it), or when there is no file to lose.
    m_retry = result.loaded || !exists;
    // When the values were read after all, the step that failed first (often a read,
    // which needs to write the log's index) would mislead: say only what is wrong.
    const std::string& trouble = readAnyway && !result.trouble.empty() ? result.trouble : result.reason;
    Report("open",
           fmt::format("Cannot write the settings store {}: {}; {}", PathText(file), trouble,
                       !m_retry        ? "settings are kept in memory and not saved; the file is left as it is"
                       : result.loaded ? "its values were read; playing on with them in memory and saving is tried "
                                         "again later"
                                       : "settings are kept in memory; saving is tried again later"),
           result.code == SQLITE_FULL);
    StartInMemory();
    return false;
  }
  Adopt(std::move(loaded));
  m_persistent = true;
  StartCheckpoints();
  if (!salvaged.empty()) {
    for (auto& [key, value] : salvaged) {
      Entry& e = m_values[key];
      e.value = std::move(value);
      e.live = true;
      MarkDirty(e);
    }
    Save();
  }
  return true;
}

void KvStore::Close() {
  Detach();
  m_db.Close();
  m_persistent = false;
  m_retry = false;
  m_path.clear();
  m_values.clear();
  m_dirtyCount = 0;
  m_clearOnSave = false;
  m_said.clear();
}

void KvStore::Detach() {
  m_checkpointer.Stop();
  m_statements = {};
}

void KvStore::StartCheckpoints() {
  if (m_db.IsOpen()) m_checkpointer.Start(m_db.Handle(), m_path);
}

void KvStore::StartInMemory() {
  Detach();
  m_persistent = false;
  m_db.Open(":memory:");  // other engine tables keep working, just not on disk
}

void KvStore::Report(const std::string& kind, const std::string& text, bool diskFull) {
  if (!m_said.insert(kind).second) return;  // said once until it is over
  m_lastProblem = text;
  m_lastProblemKind = kind;
  m_lastProblemDiskFull = diskFull;
  ++m_problemCount;
  LogAlert(text);
}

bool KvStore::MoveAside(std::string_view reason, std::string_view when) {
  Detach();
  m_db.DisableCheckpointOnClose();  // move the bytes aside exactly as found
  m_db.Close();
  std::error_code ec;
  const fs::path aside = MoveAsideCorrupt(m_path, ec);
  if (ec) {
    Report("damaged", fmt::format("The settings store {} {} ({}) and could not be moved aside: {}; settings are kept "
                                  "in memory and not saved",
                                  PathText(m_path), when, reason, ec.message()));
    m_retry = false;
    return false;
  }
  Report("damaged", fmt::format("The settings store {} {} ({}); moved it to {} and starting {}", PathText(m_path),
                                when, reason, PathText(aside),
                                m_values.empty() ? "with default settings"
                                                 : fmt::format("a fresh one from the {} values still read",
                                                               m_values.size())));
  return true;
}

bool KvStore::ReadUnwritable(Values& out) {
  // A normal open needs to write (the "-shm" index, the log); on a full disk it cannot.
  // Reading the file as immutable still gives the player's values, as long as nothing
  // waits in a write-ahead log that such a read would skip.
  if (HasPendingLog(m_path)) return false;
  SqliteDb db;
  if (!db.OpenImmutable(m_path)) return false;
  std::swap(db, m_db);
  bool fresh = false;
  Values values;
  const bool ok = Inspect(fresh).status == OpenStatus::Ok && (fresh || Load(values).status == OpenStatus::Ok);
  std::swap(db, m_db);
  if (ok) out = std::move(values);
  return ok;
}

KvStore::OpenResult KvStore::Fail(std::string_view what) {
  // Read the error at once: any later call on the connection replaces it.
  const int code = FailureCode(m_db);
  if (IsDamage(code)) return {OpenStatus::Damaged, fmt::format("{}: {}", what, m_db.ErrorMessage())};
  OpenResult r{OpenStatus::Unavailable, "", false, code, Trouble(code, m_db.ErrorMessage())};
  r.reason = fmt::format("{}: {}", what, r.trouble);
  return r;
}

KvStore::OpenResult KvStore::TryOpen(Values& out) {
  Detach();
  std::error_code ec;
  const fs::file_status st = fs::status(m_path, ec);
  const bool exists = fs::exists(st);
  if (exists && !fs::is_regular_file(st)) return {OpenStatus::Unavailable, "the path is not a regular file"};
  // An empty file holds nothing to lose: a first launch that never wrote (a full disk,
  // or a kill before the first write) leaves one. SQLite takes it for a new database.

  if (!m_db.Open(m_path)) {
    if (exists && IsDamage(m_db.ErrorCode())) return {OpenStatus::Damaged, "cannot open the file: " + m_db.ErrorMessage()};
    return Fail(exists ? "cannot open the file" : "cannot create the file");
  }
  m_db.SetBusyTimeout(kBusyTimeoutMs);

  // Look before writing anything: a foreign or damaged file must be set aside as it is.
  bool fresh = false;
  if (OpenResult inspected = Inspect(fresh); inspected.status != OpenStatus::Ok) return inspected;

  if (m_db.IsReadOnly()) {
    // Still show what the file holds; changes then stay in memory.
    OpenResult r{OpenStatus::Unavailable, "the file is read-only"};
    if (fresh) {
      r.loaded = true;
    } else if (OpenResult loaded = Load(out); loaded.status != OpenStatus::Ok) {
      return loaded;
    } else {
      r.loaded = true;
    }
    return r;
  }
  {
    SqliteStatement wal = m_db.Prepare("PRAGMA journal_mode=WAL");
    if (!wal || wal.Step() != StepResult::Row) return Fail("cannot switch to a write-ahead log");
    // The browser build's file lives in the module's memory (the page keeps the lasting
    // copy): it has no write-ahead log, and that is nothing to warn of.
    if (const std::string mode = wal.ColumnText(0); mode != "wal" && !kInMemoryFileSystem)
      LogWarning("The settings store {} cannot use a write-ahead log (journal mode {})", PathText(m_path), mode);
  }
  // In a write-ahead log a commit is safe from a crash of the process once written; the
  // flush to the disk waits for the next checkpoint (WalCheckpointer).
  if (!m_db.Exec("PRAGMA synchronous=NORMAL")) return Fail("cannot set the write mode");
  if (fresh) {
    // A brand-new file: claim it and lay out the table, both or neither.
    SqliteTransaction tx(m_db);
    if (!tx.Active()) return Fail("cannot write to the file");
    if (!m_db.Exec("PRAGMA application_id = 1364085590;"
                   "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"))
      return Fail("cannot create the table");
    if (!tx.Commit()) return Fail("cannot write to the file");
  }
  OpenResult r = Load(out);
  if (r.status == OpenStatus::Ok) r.loaded = true;
  return r;
}
static_assert(kApplicationId == 1364085590, "the PRAGMA above spells the id out");

KvStore::OpenResult KvStore::Inspect(bool& fresh) {
  {
    // The full check: the quick one misses a table that disagrees with its index, and
    // such a file fails later at a save. The store is small, so this costs little.
    SqliteStatement check = m_db.Prepare("PRAGMA integrity_check(1)");
    if (!check) return Fail("cannot read the file");
    const StepResult step = check.Step();
    if (step != StepResult::Row) return Fail("cannot read the file");
    if (const std::string verdict = check.ColumnText(0); verdict != "ok")
      return {OpenStatus::Damaged, "integrity check failed: " + verdict};
  }
  SqliteStatement id = m_db.Prepare("PRAGMA application_id");
  SqliteStatement count = m_db.Prepare("SELECT count(*) FROM sqlite_master");
  if (!id || id.Step() != StepResult::Row) return Fail("cannot read the file header");
  if (!count || count.Step() != StepResult::Row) return Fail("cannot read the file's tables");
  fresh = id.ColumnInt(0) == 0 && count.ColumnInt(0) == 0;
  if (!fresh && id.ColumnInt(0) != kApplicationId)
    return {OpenStatus::Damaged, "the file is a database of another kind"};
  return {};
}

KvStore::OpenResult KvStore::Load(Values& out) {
  SqliteStatement rows = m_db.Prepare("SELECT key, type, value FROM kv");
  if (!rows) {
    const bool layout = m_db.ErrorCode() == SQLITE_ERROR;  // no such table or column
    OpenResult r = Fail("unexpected table layout");
    if (layout) r.status = OpenStatus::Damaged;
    return r;
  }
  Values values;
  int ignored = 0;
  StepResult step;
  while ((step = rows.Step()) == StepResult::Row) {
    std::string key = rows.ColumnText(0);
    const int storage = rows.ColumnType(2);
    switch (rows.ColumnInt(1)) {
      case kTypeInt: {
        const std::int64_t v = rows.ColumnInt64(2);
        if (storage == SQLITE_INTEGER && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
          values.emplace(std::move(key), static_cast<int>(v));
          continue;
        }
        break;
      }
      case kTypeFloat:
        // SQLite keeps NaN as NULL.
        if (storage == SQLITE_NULL) {
          values.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
          continue;
        }
        if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
          values.emplace(std::move(key), static_cast<float>(rows.ColumnDouble(2)));
          continue;
        }
        break;
      case kTypeString:
        if (storage == SQLITE_TEXT) {
          values.emplace(std::move(key), rows.ColumnText(2));
          continue;
        }
        break;
      default: break;
    }
    ++ignored;
  }
  if (step == StepResult::Error) return Fail("cannot read the keys");
  if (ignored > 0)
    LogWarning("The settings store {} has {} entries of an unknown kind; they read as absent", PathText(m_path),
               ignored);
  out = std::move(values);
  return {};
}

// [SECTION] Values

void KvStore::Adopt(Values values) {
  m_values.clear();
  m_dirtyCount = 0;
  for (auto& [key, value] : values) m_values.emplace(key, Entry{std::move(value), true, false});
}

void KvStore::MarkDirty(Entry& entry) {
  if (entry.dirty) return;
  entry.dirty = true;
  ++m_dirtyCount;
}

void KvStore::MarkAllDirty() {
  for (auto& [key, entry] : m_values) MarkDirty(entry);
}

KvStore::Entry* KvStore::FindLive(std::string_view key) {
  const auto it = m_values.find(key);
  return it != m_values.end() && it->second.live ? &it->second : nullptr;
}

const KvStore::Entry* KvStore::FindLive(std::string_view key) const {
  const auto it = m_values.find(key);
  return it != m_values.end() && it->second.live ? &it->second : nullptr;
}

int KvStore::GetInt(std::string_view key, int def) const {
  const Entry* e = FindLive(key);
  const int* v = e ? std::get_if<int>(&e->value) : nullptr;
  return v ? *v : def;
}

float KvStore::GetFloat(std::string_view key, float def) const {
  const Entry* e = FindLive(key);
  const float* v = e ? std::get_if<float>(&e->value) : nullptr;
  return v ? *v : def;
}

std::string KvStore::GetString(std::string_view key, std::string_view def) const {
  const Entry* e = FindLive(key);
  const std::string* v = e ? std::get_if<std::string>(&e->value) : nullptr;
  return v ? *v : std::string(def);
}

void KvStore::SetInt(std::string_view key, int value) { SetValue(key, value); }
void KvStore::SetFloat(std::string_view key, float value) { SetValue(key, value); }
void KvStore::SetString(std::string_view key, std::string_view value) { SetValue(key, value); }

template <typename T>
void KvStore::SetValue(std::string_view key, T value) {
  // Stored as std::string; a text is compared and copied in place, so a key that
  // exists takes a new value without allocating (unless the text outgrows it).
  using Stored = std::conditional_t<std::is_same_v<T, std::string_view>, std::string, T>;
  auto it = m_values.find(key);
  if (it == m_values.end()) {
    it = m_values.emplace(std::string(key), Entry{Stored(value), true, false}).first;
  } else {
    Entry& e = it->second;
    Stored* held = std::get_if<Stored>(&e.value);
    if (e.live && held && *held == value) return;  // unchanged: nothing to write
    if (held) {
      *held = value;
    } else {
      e.value = Stored(value);
    }
    e.live = true;
  }
  MarkDirty(it->second);
}

bool KvStore::HasKey(std::string_view key) const { return FindLive(key) != nullptr; }

void KvStore::DeleteKey(std::string_view key) {
  // Marked even when absent in memory, so a row this build could not read goes too.
  auto it = m_values.find(key);
  if (it == m_values.end()) it = m_values.emplace(std::string(key), Entry{}).first;
  it->second.live = false;
  MarkDirty(it->second);
}

void KvStore::DeleteAll() {
  m_values.clear();
  m_dirtyCount = 0;
  m_clearOnSave = true;
}

std::vector<std::string> KvStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(m_values.size());
  for (const auto& [key, entry] : m_values)
    if (entry.live) keys.push_back(key);
  return keys;
}

StoreEntry KvStore::EntryOf(const std::string& key, const Value& value) {
  StoreEntry e;
  e.key = key;
  if (const int* i = std::get_if<int>(&value)) {
    e.type = StoreEntry::Int;
    e.i = *i;
  } else if (const float* f = std::get_if<float>(&value)) {
    e.type = StoreEntry::Float;
    e.f = *f;
  } else {
    e.type = StoreEntry::String;
    e.s = std::get<std::string>(value);
  }
  return e;
}

std::vector<StoreEntry> KvStore::Entries() const {
  std::vector<StoreEntry> entries;
  entries.reserve(m_values.size());
  for (const auto& [key, entry] : m_values)
    if (entry.live) entries.push_back(EntryOf(key, entry.value));
  return entries;
}

// [SECTION] Saving

bool KvStore::Save() {
  if (!m_persistent && !(m_retry && Reattach())) return false;
  if (!HasUnsavedChanges()) return true;

  SaveResult r = WriteChanges();
  if (!r.ok && IsDamage(r.code) && RecoverDamaged(r)) r = WriteChanges();
  if (!r.ok) {
    if (m_persistent)
      Report("save",
             fmt::format("Saving the settings store {} failed ({}); progress is kept in memory and saving is "
                         "tried again later",
                         PathText(m_path), r.code != 0 ? Trouble(r.code, r.reason) : r.reason),
             r.code == SQLITE_FULL);
    return false;
  }
  if (m_said.erase("save") > 0) LogInfo("The settings store {} is saved again", PathText(m_path));
  ++m_saveCount;
  return true;
}

bool KvStore::BindEntry(SqliteStatement& put, const std::string& key, const Value& value) {
  // The key and text stay unchanged in the table until the statement is reset.
  bool ok = put.BindStatic(1, key);
  if (const int* i = std::get_if<int>(&value)) return ok && put.Bind(2, kTypeInt) && put.Bind(3, *i);
  if (const float* f = std::get_if<float>(&value))
    return ok && put.Bind(2, kTypeFloat) && put.Bind(3, static_cast<double>(*f));
  return ok && put.Bind(2, kTypeString) && put.BindStatic(3, std::get<std::string>(value));
}

void KvStore::NotifyObserver(bool committed) {
  if (!m_saveObserver) return;
  if (!committed) {
    m_notice.clearedAll = m_clearOnSave;
    m_notice.entries.clear();
    for (const auto& [key, entry] : m_values) {
      if (!entry.dirty) continue;
      StoreEntry e = entry.live ? EntryOf(key, entry.value) : StoreEntry{key, StoreEntry::String};
      e.deleted = !entry.live;
      m_notice.entries.push_back(std::move(e));
    }
  }
  m_notice.committed = committed;
  m_saveObserver(m_notice);
}

KvStore::SaveResult KvStore::WriteChanges() {
  // SQLite's message, kept before the rollback replaces it.
  auto failed = [this](std::string_view what) {
    SaveResult r{false, FailureCode(m_db), fmt::format("{}: {}", what, m_db.ErrorMessage())};
    if (m_db.InTransaction()) {
      m_statements.rollback.Run();
      m_statements.rollback.Reset();
    }
    return r;
  };
  SaveStatements& st = m_statements;
  if (!st.Ready()) {
    // Prepared once per connection: a save in play compiles nothing.
    st.begin = m_db.Prepare("BEGIN IMMEDIATE");
    st.commit = m_db.Prepare("COMMIT");
    st.rollback = m_db.Prepare("ROLLBACK");
    st.clear = m_db.Prepare("DELETE FROM kv");
    st.put = m_db.Prepare("INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)");
    st.del = m_db.Prepare("DELETE FROM kv WHERE key = ?1");
    if (!st.Ready()) {
      SaveResult r = failed("preparing the statements");
      st = {};
      return r;
    }
  }
  // Each statement is reset at once after it ran, so none keeps a read open.
  auto run = [](SqliteStatement& stmt) {
    const bool ok = stmt.Run();
    stmt.Reset();
    return ok;
  };
  if (!run(st.begin)) return failed("starting the transaction");
  if (m_clearOnSave && !run(st.clear)) return failed("deleting all keys");
  for (const auto& [key, entry] : m_values) {
    if (!entry.dirty) continue;
    const bool ok = entry.live ? BindEntry(st.put, key, entry.value) && run(st.put)
                               : st.del.BindStatic(1, key) && run(st.del);
    if (!ok) {
      st.put.Reset();
      st.del.Reset();
      return failed("writing a key");
    }
  }
  NotifyObserver(false);
  if (!run(st.commit)) return failed("committing");
  for (auto it = m_values.begin(); it != m_values.end();) {
    it->second.dirty = false;
    it = it->second.live ? std::next(it) : m_values.erase(it);
  }
  m_dirtyCount = 0;
  m_clearOnSave = false;
  NotifyObserver(true);
  return {};
}

bool KvStore::RecoverDamaged(const SaveResult& failure) {
  // The file went bad under us (or hid its damage from the check at open): set it
  // aside and write every value in play into a fresh one, so nothing reached is lost.
  if (!MoveAside(failure.reason, "was found damaged while saving")) {
    m_persistent = false;
    StartInMemory();
    return false;
  }
  Values fileValues;
  if (TryOpen(fileValues).status != OpenStatus::Ok) {
    Detach();
    m_db.Close();
    m_persistent = false;
    m_retry = true;
    StartInMemory();
    return false;
  }
  StartCheckpoints();
  MarkAllDirty();
  m_clearOnSave = false;
  return true;
}

bool KvStore::Reattach() {
  // The file could not be written at open; see whether it can now.
  Values fileValues;
  Detach();
  SqliteDb memory = std::move(m_db);
  OpenResult r = TryOpen(fileValues);
  if (r.status == OpenStatus::Damaged) {
    if (!MoveAside(r.reason, "was unreadable")) {
      m_db = std::move(memory);
      return false;
    }
    fileValues.clear();
    r = TryOpen(fileValues);
    MarkAllDirty();
  }
  if (r.status != OpenStatus::Ok) {
    Detach();
    m_db = std::move(memory);
    return false;
  }
  // Keys not changed in play take the file's values; keys the file lacks are written.
  for (auto& [key, value] : fileValues) {
    if (m_clearOnSave) break;
    auto it = m_values.find(key);
    if (it == m_values.end()) {
      m_values.emplace(key, Entry{std::move(value), true, false});
    } else if (!it->second.dirty) {
      it->second.value = std::move(value);
      it->second.live = true;
    }
  }
  for (auto& [key, entry] : m_values)
    if (!fileValues.count(key)) MarkDirty(entry);
  m_persistent = true;
  StartCheckpoints();
  m_said.erase("open");
  LogInfo("The settings store {} can be written again", PathText(m_path));
  return true;
}

}  // namespace qe
