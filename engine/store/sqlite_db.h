#pragma once
// A thin RAII layer over sqlite3: one connection, prepared statements with bound
// parameters, and transactions. Values always travel as bound parameters, never as
// text pasted into SQL.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace qe {

class SqliteStatement;

/// One database connection. Not copyable; movable. Closing never fails: statements
/// still alive keep the connection as a zombie until they are finalized.
class SqliteDb {
 public:
  static constexpr int kDefaultFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

  SqliteDb() = default;
  ~SqliteDb();
  SqliteDb(SqliteDb&& other) noexcept;
  SqliteDb& operator=(SqliteDb&& other) noexcept;
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  /// Opens `file` (":memory:" for a private in-memory database). `flags` are SQLITE_OPEN_*.
  bool Open(const std::filesystem::path& file, int flags = kDefaultFlags);
  /// Opens `file` to read only, as a file nobody changes: no lock, no "-shm", no
  /// write-ahead log is read. For reading a store on a disk that takes no writes.
  bool OpenImmutable(const std::filesystem::path& file);
  void Close();
  bool IsOpen() const { return m_db != nullptr; }
  /// True when the connection could only open the file read-only.
  bool IsReadOnly() const;

  /// Runs fixed SQL (one or more statements) that carries no values.
  bool Exec(std::string_view sql);
  /// Compiles one statement; check the result with `explicit operator bool`.
  SqliteStatement Prepare(std::string_view sql);

  void SetBusyTimeout(int milliseconds);
  /// Leaves the file and its write-ahead log untouched when the connection closes (no
  /// final checkpoint, no removal of the log): for files about to be set aside.
  void DisableCheckpointOnClose();
  bool InTransaction() const;
  std::int64_t LastInsertRowId() const;
  int Changes() const;

  /// Primary result code of the last failed call (SQLITE_CORRUPT, SQLITE_BUSY, ...).
  int ErrorCode() const;
  std::string ErrorMessage() const;
  /// The system's error number behind the last failure (ENOSPC for a full disk), or 0.
  int SystemErrno() const;

  sqlite3* Handle() const { return m_db; }

 private:
  sqlite3* m_db = nullptr;
  int m_openError = SQLITE_OK;  ///< why Open failed, kept after the handle is gone
};

enum class StepResult { Row, Done, Error };

/// A compiled statement. Parameters are 1-based like SQLite's, columns 0-based.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  explicit operator bool() const { return m_stmt != nullptr; }

  bool Bind(int index, int value);
  bool Bind(int index, std::int64_t value);
  bool Bind(int index, double value);
  /// Binds a copy of the bytes, so `value` need not outlive the statement.
  bool Bind(int index, std::string_view value);
  bool Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
  /// Binds the bytes without copying them: they must stay unchanged until Reset.
  bool BindStatic(int index, std::string_view value);
  bool BindBlob(int index, const void* data, std::size_t size);
  bool BindNull(int index);
  /// Binds every argument in order from parameter 1.
  template <typename... Args>
  bool BindAll(const Args&... args) {
    int index = 0;
    return (Bind(++index, args) && ...);
  }

  StepResult Step();
  /// Steps to the end, for statements that return no rows. True when it completed.
  bool Run();
  /// Makes the statement ready to run again and clears its bindings.
  void Reset();

  int ColumnCount() const;
  /// SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
  int ColumnType(int column) const;
  bool ColumnIsNull(int column) const { return ColumnType(column) == SQLITE_NULL; }
  int ColumnInt(int column) const;
  std::int64_t ColumnInt64(int column) const;
  double ColumnDouble(int column) const;
  /// The column's bytes, embedded NULs included.
  std::string ColumnText(int column) const;

 private:
  friend class SqliteDb;
  explicit SqliteStatement(sqlite3_stmt* stmt) : m_stmt(stmt) {}
  sqlite3_stmt* m_stmt = nullptr;
};

/// Begins a write transaction (BEGIN IMMEDIATE), or a savepoint when one is already
/// open on the connection, and rolls back on destruction unless committed.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteDb& db);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;

  /// False when the transaction could not begin (see the db's ErrorCode).
  bool Active() const { return m_active; }
  /// On failure the transaction stays open (read the error, then Rollback or destroy).
  bool Commit();
  void Rollback();

 private:
  SqliteDb& m_db;
  bool m_active = false;
  bool m_nested = false;
};

}  // namespace qe
