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
#include "engine/store/wal_checkpointer.h"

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
/// every change since the last Save in one transaction to a write-ahead log. Once Save
/// returns true the change survives a crash of the process (the log is in the system's
/// hands); the log is flushed to the disk by checkpoints on a thread of their own, a
/// couple of seconds after a save at the latest, so a power cut may cost the saves of
/// those last seconds, never the file. A save in play makes no flush and, for a key
/// that exists already, no allocation: the statements are prepared once and a change is
/// marked on the key's own entry.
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
  /// True when the last problem reported is a full disk.
  bool LastProblemDiskFull() const { return m_lastProblemDiskFull; }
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
  bool HasUnsavedChanges() const { return m_clearOnSave || m_dirtyCount > 0; }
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
  /// A key as the store keeps it: its value, whether it still exists (a deleted key
  /// stays as a mark until the deletion is saved) and whether the file lacks the change.
  struct Entry {
    Value value;
    bool live = true;
    bool dirty = false;
  };
  using KeyTable = std::map<std::string, Entry, std::less<>>;
  enum class OpenStatus { Ok, Damaged, Unavailable };
  struct OpenResult {
    OpenStatus status = OpenStatus::Ok;
    std::string reason;
    bool loaded = false;  ///< the file's values were read into the map given to TryOpen
    int code = 0;         ///< SQLite's primary result code of the failure
    std::string trouble;  ///< what the failure means, without the step that met it
  };
  struct SaveResult {
    bool ok = true;
    int code = 0;  ///< SQLite's primary result code of the failure
    std::string reason;
  };
  /// The statements of a save, prepared on the first save after the file is opened.
  struct SaveStatements {
    SqliteStatement begin, commit, rollback, clear, put, del;
    bool Ready() const { return begin && commit && rollback && clear && put && del; }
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
  bool BindEntry(SqliteStatement& put, const std::string& key, const Value& value);
  void NotifyObserver(bool committed);
  void StartInMemory();
  /// Finalizes the save statements and stops the checkpoints: before the connection
  /// closes or is replaced.
  void Detach();
  void StartCheckpoints();
  void Report(const std::string& kind, const std::string& text, bool diskFull = false);
  /// The values of a file, taken as they are (nothing to save).
  void Adopt(Values values);
  void MarkDirty(Entry& entry);
  void MarkAllDirty();
  Entry* FindLive(std::string_view key);
  const Entry* FindLive(std::string_view key) const;
  template <typename T>
  void SetValue(std::string_view key, T value);
  static StoreEntry EntryOf(const std::string& key, const Value& value);

  std::filesystem::path m_path;
  SqliteDb m_db;
  SaveStatements m_statements;
  WalCheckpointer m_checkpointer;
  bool m_persistent = false;
  bool m_retry = false;  ///< not persistent now, but Save tries the file again
  KeyTable m_values;
  int m_dirtyCount = 0;       ///< entries marked dirty
  bool m_clearOnSave = false; ///< DeleteAll since the last Save
  std::uint64_t m_saveCount = 0;
  std::set<std::string, std::less<>> m_said;   ///< kinds of problem reported and not yet over
  std::string m_lastProblem;
  std::function<void(const SaveNotice&)> m_saveObserver;
  SaveNotice m_notice;  ///< reused by the observer's notices
  std::string m_lastProblemKind;
  bool m_lastProblemDiskFull = false;
  int m_problemCount = 0;
};

}  // namespace qe
