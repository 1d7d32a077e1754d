/*
 * Wraps SQLite's C handles in owning types for a connection, a prepared statement and a scoped
 * transaction. A connection opens a file and prepares statements, which are then bound, stepped,
 * read by column and reset for reuse. A closed, moved-from or failed object holds a null handle,
 * and its methods then report failure or an empty value instead of passing null on. Failures come
 * back as plain results, so the reason must be read from the connection before another call on it
 * replaces the error.
 */
#include "engine/store/sqlite_db.h"

#include <utility>

#include "engine/store/sqlite_memory_pool.h"

namespace qe {

// [SECTION] SqliteDb

SqliteDb::~SqliteDb() { Close(); }

SqliteDb::SqliteDb(SqliteDb&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_openError(other.m_openError) {}

SqliteDb& SqliteDb::operator=(SqliteDb&& other) noexcept {
  // Without this test a self-move would close the connection and keep null.
  if (this != &other) {
    Close();
    m_db = std::exchange(other.m_db, nullptr);
    m_openError = other.m_openError;
  }
  return *this;
}

// Any earlier connection is closed first, so a failed open leaves the object closed, with only the
// error code kept for ErrorCode and ErrorMessage.
bool SqliteDb::Open(const std::filesystem::path& file, int flags) {
  Close();
  InstallSqliteMemoryPool();  // before SQLite's first use; nothing after
  // SQLite takes UTF-8 file names on every platform.
  const std::u8string u8 = file.u8string();
  const std::string name(u8.begin(), u8.end());
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    // The low byte is the primary code: 526 (SQLITE_CANTOPEN_ISDIR) becomes 14 (SQLITE_CANTOPEN).
    m_openError = rc & 0xff;
    sqlite3_close_v2(db);  // a handle comes back even on failure
    return false;
  }
  m_db = db;
  m_openError = SQLITE_OK;
  sqlite3_extended_result_codes(m_db, 0);
  return true;
}

// With immutable=1 SQLite takes no locks and does not look for changes, so the file must not be
// modified while it is open this way.
bool SqliteDb::OpenImmutable(const std::filesystem::path& file) {
  // A URI names the file: everything but unreserved characters and '/' is escaped.
  const std::u8string u8 = std::filesystem::absolute(file).u8string();
  std::string uri = "file:";
  static const char* hex = "0123456789ABCDEF";
  for (char8_t c8 : u8) {
    const auto c = static_cast<unsigned char>(c8);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~' || c == '/') {
      uri += static_cast<char>(c);
    } else {
      // Each UTF-8 byte is escaped on its own: "é" is C3 A9 and becomes "%C3%A9". A raw '?' or '#'
      // would end the path early.
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  uri += "?immutable=1";
  return Open(std::filesystem::path(uri), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

void SqliteDb::Close() {
  // With statements still alive, close_v2 defers the real close until the last one is finalized,
  // so they may outlive this object, but the file stays open until then.
  if (m_db) sqlite3_close_v2(m_db);
  m_db = nullptr;
}

bool SqliteDb::IsReadOnly() const { return m_db && sqlite3_db_readonly(m_db, "main") == 1; }

bool SqliteDb::Exec(std::string_view sql) {
  if (!m_db) return false;
  // sqlite3_exec needs a terminated string, which a string_view does not promise.
  const std::string text(sql);
  return sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Compiles only the first statement in the text; an error gives an empty statement that tests
// false.
SqliteStatement SqliteDb::Prepare(std::string_view sql) {
  if (!m_db) return {};
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(m_db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return {};
  }
  return SqliteStatement(stmt);
}

void SqliteDb::SetBusyTimeout(int milliseconds) {
  if (m_db) sqlite3_busy_timeout(m_db, milliseconds);
}

void SqliteDb::DisableCheckpointOnClose() {
  if (m_db) sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

bool SqliteDb::InTransaction() const { return m_db && sqlite3_get_autocommit(m_db) == 0; }

std::int64_t SqliteDb::LastInsertRowId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }

int SqliteDb::Changes() const { return m_db ? sqlite3_changes(m_db) : 0; }

int SqliteDb::ErrorCode() const { return m_db ? (sqlite3_errcode(m_db) & 0xff) : m_openError; }

int SqliteDb::SystemErrno() const { return m_db ? sqlite3_system_errno(m_db) : 0; }

std::string SqliteDb::ErrorMessage() const {
  if (m_db) return sqlite3_errmsg(m_db);
  return m_openError == SQLITE_OK ? "database is not open" : sqlite3_errstr(m_openError);
}

// [SECTION] SqliteStatement

SqliteStatement::~SqliteStatement() { sqlite3_finalize(m_stmt); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_stmt(std::exchange(other.m_stmt, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(m_stmt);
    m_stmt = std::exchange(other.m_stmt, nullptr);
  }
  return *this;
}

// Parameter indexes start at 1, and a statement that has been stepped must be Reset before it is
// bound again.
bool SqliteStatement::Bind(int index, int value) {
  return m_stmt && sqlite3_bind_int(m_stmt, index, value) == SQLITE_OK;
}

bool SqliteStatement::Bind(int index, std::int64_t value) {
  return m_stmt && sqlite3_bind_int64(m_stmt, index, value) == SQLITE_OK;
}

bool SqliteStatement::Bind(int index, double value) {
  return m_stmt && sqlite3_bind_double(m_stmt, index, value) == SQLITE_OK;
}

bool SqliteStatement::Bind(int index, std::string_view value) {
  // A null data pointer would bind NULL; an empty text must stay an empty text.
  return m_stmt && sqlite3_bind_text64(m_stmt, index, value.empty() ? "" : value.data(), value.size(),
                                       SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
}

// SQLite keeps the pointer without copying, so the bytes must stay valid and unchanged until the
// parameter is rebound, Reset clears it or the statement is destroyed.
bool SqliteStatement::BindStatic(int index, std::string_view value) {
  return m_stmt && sqlite3_bind_text64(m_stmt, index, value.empty() ? "" : value.data(), value.size(), SQLITE_STATIC,
                                       SQLITE_UTF8) == SQLITE_OK;
}

bool SqliteStatement::BindBlob(int index, const void* data, std::size_t size) {
  if (!m_stmt) return false;
  // A null pointer would bind NULL, so an empty blob is bound as a zero-length one.
  if (size == 0) return sqlite3_bind_zeroblob(m_stmt, index, 0) == SQLITE_OK;
  return sqlite3_bind_blob64(m_stmt, index, data, size, SQLITE_TRANSIENT) == SQLITE_OK;
}

bool SqliteStatement::BindNull(int index) { return m_stmt && sqlite3_bind_null(m_stmt, index) == SQLITE_OK; }

StepResult SqliteStatement::Step() {
  if (!m_stmt) return StepResult::Error;
  switch (sqlite3_step(m_stmt)) {
    case SQLITE_ROW: return StepResult::Row;
    case SQLITE_DONE: return StepResult::Done;
    default: return StepResult::Error;
  }
}

// Discards rows until the statement ends, and leaves the Reset to the caller.
bool SqliteStatement::Run() {
  StepResult r;
  while ((r = Step()) == StepResult::Row) {
  }
  return r == StepResult::Done;
}

void SqliteStatement::Reset() {
  if (!m_stmt) return;
  sqlite3_reset(m_stmt);
  // sqlite3_reset alone keeps the old values; once cleared, a parameter not bound again reads as
  // NULL.
  sqlite3_clear_bindings(m_stmt);
}

int SqliteStatement::ColumnCount() const { return m_stmt ? sqlite3_column_count(m_stmt) : 0; }

// Ask before reading the column as another type, since a conversion makes the reported type
// undefined.
int SqliteStatement::ColumnType(int column) const {
  return m_stmt ? sqlite3_column_type(m_stmt, column) : SQLITE_NULL;
}

int SqliteStatement::ColumnInt(int column) const { return m_stmt ? sqlite3_column_int(m_stmt, column) : 0; }

std::int64_t SqliteStatement::ColumnInt64(int column) const {
  return m_stmt ? sqlite3_column_int64(m_stmt, column) : 0;
}

double SqliteStatement::ColumnDouble(int column) const {
  return m_stmt ? sqlite3_column_double(m_stmt, column) : 0.0;
}

// The copy outlives the next Step, and the byte count keeps embedded zeros. NULL and empty text
// both give an empty string.
std::string SqliteStatement::ColumnText(int column) const {
  if (!m_stmt) return {};
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
  const int bytes = sqlite3_column_bytes(m_stmt, column);  // after column_text, as SQLite asks
  return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

// [SECTION] SqliteTransaction

SqliteTransaction::SqliteTransaction(SqliteDb& db) : m_db(db) {
  // SQLite refuses a BEGIN inside a transaction, so an inner one becomes a savepoint. IMMEDIATE
  // takes the write lock now, so a busy database fails here and not at the first write.
  m_nested = db.InTransaction();
  m_active = db.Exec(m_nested ? "SAVEPOINT qe_tx" : "BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() { Rollback(); }

// A nested commit only merges into the outer transaction, whose rollback still undoes it.
bool SqliteTransaction::Commit() {
  if (!m_active) return false;
  // On failure the transaction stays open until Rollback or destruction, so the caller
  // can still read the error.
  if (!m_db.Exec(m_nested ? "RELEASE qe_tx" : "COMMIT")) return false;
  m_active = false;
  return true;
}

void SqliteTransaction::Rollback() {
  if (!m_active) return;
  m_active = false;
  if (m_nested) {
    // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE removes it.
    m_db.Exec("ROLLBACK TO qe_tx; RELEASE qe_tx");
  } else if (m_db.InTransaction()) {  // a failed COMMIT may have rolled back already
    m_db.Exec("ROLLBACK");
  }
}

}  // namespace qe
