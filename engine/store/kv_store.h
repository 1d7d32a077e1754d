#pragma once
// The persistent key-value store behind the game's progress and settings: integers,
// floats and strings by text key, read with a default, saved to SQLite on demand.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/store/sqlite_db.h"

namespace qe {

/// One key with its value, as listed by KvStore::Entries.
struct StoreEntry {
  enum Type { Int, Float, String };
  std::string key;
  Type type = Int;
  int i = 0;      ///< when type is Int
  float f = 0;    ///< when type is Float
  std::string s;  ///< when type is String
  bool deleted = false;  ///< in a SaveNotice: the key is being deleted
};

/// Reads come from memory, loaded at Open; writes go to memory until Save, which writes
/// every change since the last Save in one transaction (WAL, synchronous=FULL): once
/// Save returns true the change survives a crash of the process or of the machine.
/// Each key holds one type; a Set of another type replaces it, and a getter of another
/// type returns its default. Nothing is saved implicitly: callers Save before quitting.
/// Main thread only.
class KvStore {
 public:
  KvStore() = default;
  KvStore(const KvStore&) = delete;
  KvStore& operator=(const KvStore&) = delete;

  /// Opens (creating when missing) the store file and loads it, dropping anything unsaved.
  /// A damaged file is moved aside (see MoveAsideCorrupt), reported, and replaced by an
  /// empty one. Returns false when no file could be used: the store then keeps working
  /// in memory. When the file could not be written for a passing reason (a full disk,
  /// an I/O error, a read-only file) but its values were read, or there is no file yet,
  /// the file is kept and each Save tries it again; a file that could not even be read
  /// is never touched.
  bool Open(const std::filesystem::path& file);
  /// Forgets the values and closes the file without saving.
  void Close();
  /// True when Save writes to a file.
  bool IsPersistent() const { return m_persistent; }
  /// True when the store is in memory now but each Save tries the file again.
  bool RetriesFile() const { return !m_persistent && m_retry; }
  /// The last problem reported (each kind is reported once, as one error line through
  /// LogAlert), and how many were reported: a window can show a notice when it grows.
  const std::string& LastProblem() const { return m_lastProblem; }
  /// "open" (the file cannot be used), "damaged" (set aside) or "save" (a save failed).
  const std::string& LastProblemKind() const { return m_lastProblemKind; }
  int ProblemCount() const { return m_problemCount; }
  const std::filesystem::path& FilePath() const { return m_path; }

  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0) const;
  std::string GetString(std::string_view key, std::string_view def = "") const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Writes all changes since the last successful Save. On failure nothing of it is
  /// written and the changes stay pending for the next Save; the reason is reported
  /// once until a Save succeeds again. A file found damaged while saving is moved aside
  /// and a fresh one is written from every value in memory.
  bool Save();
  bool HasUnsavedChanges() const { return m_clearOnSave || !m_dirty.empty(); }
  /// How many saves wrote changes to the file; a mirror of the store (the browser's
  /// storage) copies it again when this moves.
  std::uint64_t SaveCount() const { return m_saveCount; }

  /// Watches the writes of Save (tools that check what survives a crash use it): called
  /// with `committed` false and the keys about to be written (a deleted key has no
  /// value: type String with `deleted` set) just before the commit, and with
  /// `committed` true once the commit is on disk.
  struct SaveNotice {
    bool committed = false;
    bool clearedAll = false;  ///< every other key was deleted too
    std::vector<StoreEntry> entries;
  };
  void SetSaveObserver(std::function<void(const SaveNotice&)> observer) { m_saveObserver = std::move(observer); }

  /// Every key, in byte order.
  std::vector<std::string> Keys() const;
  /// Every key with its type and value, in byte order.
  std::vector<StoreEntry> Entries() const;

  /// The connection on the store's file, for other engine tables kept in the same file
  /// (an in-memory database when the store is not persistent). Valid after Open; drop
  /// statements prepared on it before the store is opened again or closed.
  SqliteDb& Db() { return m_db; }

 private:
  using Value = std::variant<int, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;
  enum class OpenStatus { Ok, Damaged, Unavailable };
  struct OpenResult {
    OpenStatus status = OpenStatus::Ok;
    std::string reason;
    bool loaded = false;  ///< the file's values were read into the map given to TryOpen
  };
  struct SaveResult {
    bool ok = true;
    int code = 0;  ///< SQLite's primary result code of the failure
    std::string reason;
  };

  OpenResult TryOpen(Values& out);
  OpenResult Fail(std::string_view what);
  OpenResult Inspect(bool& fresh);
  OpenResult Load(Values& out);
  bool ReadUnwritable(Values& out);
  bool MoveAside(std::string_view reason, std::string_view when);
  bool Reattach();
  bool RecoverDamaged(const SaveResult& failure);
  SaveResult WriteChanges();
  void StartInMemory();
  void Report(const std::string& kind, const std::string& text);
  void Set(std::string_view key, Value value);
  static StoreEntry EntryOf(const std::string& key, const Value& value);

  std::filesystem::path m_path;
  SqliteDb m_db;
  bool m_persistent = false;
  bool m_retry = false;  ///< not persistent now, but Save tries the file again
  Values m_values;
  std::set<std::string, std::less<>> m_dirty;  ///< keys set or deleted since the last Save
  bool m_clearOnSave = false;                  ///< DeleteAll since the last Save
  std::uint64_t m_saveCount = 0;
  std::set<std::string, std::less<>> m_said;   ///< kinds of problem reported and not yet over
  std::string m_lastProblem;
  std::function<void(const SaveNotice&)> m_saveObserver;
  std::string m_lastProblemKind;
  int m_problemCount = 0;
};

}  // namespace qe
