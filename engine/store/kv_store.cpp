#include "engine/store/kv_store.h"

#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/move_aside.h"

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

/// Errors that mean the file itself is bad, as opposed to being busy or unwritable.
bool IsDamage(int code) {
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT || code == SQLITE_IOERR;
}

std::string PathText(const fs::path& p) { return p.string(); }
}  // namespace

// [SECTION] Opening

bool KvStore::Open(const fs::path& file) {
  Close();
  m_path = file;
  if (file.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      LogError("Cannot create the folder {} for the settings store: {}; settings are kept in memory and not saved",
               PathText(file.parent_path()), ec.message());
      StartInMemory();
      return false;
    }
  }

  OpenResult result = TryOpen();
  if (result.status == OpenStatus::Damaged) {
    m_db.DisableCheckpointOnClose();  // move the bytes aside exactly as found
    m_db.Close();
    m_values.clear();
    std::error_code ec;
    const fs::path aside = MoveAsideCorrupt(file, ec);
    if (ec) {
      LogError("The settings store {} is unreadable ({}) and could not be moved aside: {}; settings are kept in memory "
               "and not saved",
               PathText(file), result.reason, ec.message());
      StartInMemory();
      return false;
    }
    LogError("The settings store {} was unreadable ({}); moved it to {} and starting with default settings",
             PathText(file), result.reason, PathText(aside));
    result = TryOpen();
  }
  if (result.status != OpenStatus::Ok) {
    m_db.Close();
    LogError("Cannot use the settings store {}: {}; settings are kept in memory and not saved", PathText(file),
             result.reason);
    StartInMemory();
    return false;
  }
  m_persistent = true;
  return true;
}

void KvStore::Close() {
  m_db.Close();
  m_persistent = false;
  m_path.clear();
  m_values.clear();
  m_dirty.clear();
  m_clearOnSave = false;
}

void KvStore::StartInMemory() {
  m_persistent = false;
  m_db.Open(":memory:");  // other engine tables keep working, just not on disk
}

KvStore::OpenResult KvStore::Fail(std::string_view what) {
  // Read the error at once: any later call on the connection replaces it.
  const int code = m_db.ErrorCode();
  return {IsDamage(code) ? OpenStatus::Damaged : OpenStatus::Unavailable,
          fmt::format("{}: {}", what, m_db.ErrorMessage())};
}

KvStore::OpenResult KvStore::TryOpen() {
  std::error_code ec;
  const fs::file_status st = fs::status(m_path, ec);
  const bool exists = fs::exists(st);
  if (exists && !fs::is_regular_file(st)) return {OpenStatus::Unavailable, "the path is not a regular file"};
  // SQLite would take an empty file for an empty database, but for us it means a write
  // that never reached the disk: report it like any other damage.
  if (exists && fs::file_size(m_path, ec) == 0 && !ec) return {OpenStatus::Damaged, "the file is empty"};

  if (!m_db.Open(m_path)) {
    if (exists) return {OpenStatus::Damaged, "cannot open the file: " + m_db.ErrorMessage()};
    return Fail("cannot create the file");
  }
  m_db.SetBusyTimeout(kBusyTimeoutMs);

  // Look before writing anything: a foreign or damaged file must be set aside as it is.
  bool fresh = false;
  if (OpenResult inspected = Inspect(fresh); inspected.status != OpenStatus::Ok) return inspected;

  if (m_db.IsReadOnly()) {
    // Still show what the file holds; changes then stay in memory.
    if (!fresh) {
      if (OpenResult loaded = Load(); loaded.status != OpenStatus::Ok) return loaded;
    }
    return {OpenStatus::Unavailable, "the file is read-only"};
  }
  {
    SqliteStatement wal = m_db.Prepare("PRAGMA journal_mode=WAL");
    if (!wal || wal.Step() != StepResult::Row) return Fail("cannot switch to a write-ahead log");
    if (const std::string mode = wal.ColumnText(0); mode != "wal")
      LogWarning("The settings store {} cannot use a write-ahead log (journal mode {})", PathText(m_path), mode);
  }
  if (!m_db.Exec("PRAGMA synchronous=FULL")) return Fail("cannot set synchronous writes");
  if (fresh) {
    // A brand-new file: claim it and lay out the table, both or neither.
    SqliteTransaction tx(m_db);
    if (!tx.Active()) return Fail("cannot write to the file");
    if (!m_db.Exec("PRAGMA application_id = 1364085590;"
                   "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"))
      return Fail("cannot create the table");
    if (!tx.Commit()) return Fail("cannot write to the file");
  }
  return Load();
}
static_assert(kApplicationId == 1364085590, "the PRAGMA above spells the id out");

KvStore::OpenResult KvStore::Inspect(bool& fresh) {
  {
    SqliteStatement check = m_db.Prepare("PRAGMA quick_check");
    if (!check || check.Step() != StepResult::Row) return Fail("cannot read the file");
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

KvStore::OpenResult KvStore::Load() {
  SqliteStatement rows = m_db.Prepare("SELECT key, type, value FROM kv");
  if (!rows) {
    const bool layout = m_db.ErrorCode() == SQLITE_ERROR;  // no such table or column
    OpenResult r = Fail("unexpected table layout");
    if (layout) r.status = OpenStatus::Damaged;
    return r;
  }
  int ignored = 0;
  StepResult step;
  while ((step = rows.Step()) == StepResult::Row) {
    std::string key = rows.ColumnText(0);
    const int storage = rows.ColumnType(2);
    switch (rows.ColumnInt(1)) {
      case kTypeInt: {
        const std::int64_t v = rows.ColumnInt64(2);
        if (storage == SQLITE_INTEGER && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
          m_values.emplace(std::move(key), static_cast<int>(v));
          continue;
        }
        break;
      }
      case kTypeFloat:
        // SQLite keeps NaN as NULL.
        if (storage == SQLITE_NULL) {
          m_values.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
          continue;
        }
        if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
          m_values.emplace(std::move(key), static_cast<float>(rows.ColumnDouble(2)));
          continue;
        }
        break;
      case kTypeString:
        if (storage == SQLITE_TEXT) {
          m_values.emplace(std::move(key), rows.ColumnText(2));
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
  return {};
}

// [SECTION] Values

int KvStore::GetInt(std::string_view key, int def) const {
  const auto it = m_values.find(key);
  if (it == m_values.end()) return def;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

float KvStore::GetFloat(std::string_view key, float def) const {
  const auto it = m_values.find(key);
  if (it == m_values.end()) return def;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string KvStore::GetString(std::string_view key, std::string_view def) const {
  const auto it = m_values.find(key);
  if (it == m_values.end()) return std::string(def);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(def);
}

void KvStore::SetInt(std::string_view key, int value) { Set(key, value); }
void KvStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void KvStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void KvStore::Set(std::string_view key, Value value) {
  auto it = m_values.find(key);
  if (it == m_values.end()) {
    m_values.emplace(std::string(key), std::move(value));
  } else if (it->second == value) {
    return;  // unchanged: nothing to write
  } else {
    it->second = std::move(value);
  }
  m_dirty.emplace(key);
}

bool KvStore::HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

void KvStore::DeleteKey(std::string_view key) {
  if (auto it = m_values.find(key); it != m_values.end()) m_values.erase(it);
  // Marked even when absent in memory, so a row this build could not read goes too.
  m_dirty.emplace(key);
}

void KvStore::DeleteAll() {
  m_values.clear();
  m_dirty.clear();
  m_clearOnSave = true;
}

std::vector<std::string> KvStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(m_values.size());
  for (const auto& [key, value] : m_values) keys.push_back(key);
  return keys;
}

std::vector<StoreEntry> KvStore::Entries() const {
  std::vector<StoreEntry> entries;
  entries.reserve(m_values.size());
  for (const auto& [key, value] : m_values) {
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
    entries.push_back(std::move(e));
  }
  return entries;
}

// [SECTION] Saving

bool KvStore::Save() {
  if (!m_persistent) return false;
  if (!HasUnsavedChanges()) return true;

  auto failed = [this](std::string_view what) {
    LogError("Saving the settings store {} failed ({}): {}", PathText(m_path), what, m_db.ErrorMessage());
    return false;
  };
  SqliteTransaction tx(m_db);
  if (!tx.Active()) return failed("starting the transaction");
  if (m_clearOnSave && !m_db.Exec("DELETE FROM kv")) return failed("deleting all keys");
  SqliteStatement put = m_db.Prepare("INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)");
  SqliteStatement del = m_db.Prepare("DELETE FROM kv WHERE key = ?1");
  if (!put || !del) return failed("preparing the statements");

  for (const std::string& key : m_dirty) {
    const auto it = m_values.find(key);
    SqliteStatement& stmt = it == m_values.end() ? del : put;
    bool ok = stmt.Bind(1, std::string_view(key));
    if (it != m_values.end()) {
      const Value& v = it->second;
      if (const int* i = std::get_if<int>(&v)) {
        ok = ok && stmt.Bind(2, kTypeInt) && stmt.Bind(3, *i);
      } else if (const float* f = std::get_if<float>(&v)) {
        ok = ok && stmt.Bind(2, kTypeFloat) && stmt.Bind(3, static_cast<double>(*f));
      } else {
        ok = ok && stmt.Bind(2, kTypeString) && stmt.Bind(3, std::string_view(std::get<std::string>(v)));
      }
    }
    ok = ok && stmt.Run();
    if (!ok) return failed("writing a key");
    stmt.Reset();
  }
  if (!tx.Commit()) return failed("committing");
  m_dirty.clear();
  m_clearOnSave = false;
  return true;
}

}  // namespace qe
