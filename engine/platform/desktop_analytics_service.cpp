/*
 * Stores analytics events in a SQLite table and mirrors them to the journal. Send drops events
 * while collection is off or when they have no name, then posts to the journal, inserts a row and
 * trims the oldest ones. The insert and trim statements are kept between events and prepared again
 * when the store's connection changes. Rows reads the table back, turning column types into value
 * types again. User properties are held in memory only.
 */
#include "engine/platform/desktop_analytics_service.h"

#include <chrono>

#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "engine/platform/safe_text.h"
#include "engine/store/kv_store.h"

namespace qe {

namespace {
double WallClockSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// A value that holds none of the three types becomes JSON null.
nlohmann::json ToJson(const AnalyticsValue& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* s = std::get_if<std::string>(&v)) return SafeText(*s);
  return nullptr;
}
}  // namespace

// The limit is at least 1: with 0 the trim's condition, id <= newest - 0, would delete the row
// just inserted.
DesktopAnalyticsService::DesktopAnalyticsService(KvStore& store, std::int64_t rowLimit)
    : m_store(store), m_rowLimit(rowLimit > 0 ? rowLimit : 1) {}

void DesktopAnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  RunLater(kFewFrames, m_life.Watch(), [this, done = std::move(done)] {
    // Read when the answer is due, not when it was asked, so a status set in between counts.
    // Readiness is set before the callback runs, so the callback already sees IsReady() true, and
    // a later failing check doesn't clear it.
    const DependencyStatus status = m_status;
    if (status == DependencyStatus::Available) m_ready = true;
    if (done) done(status);
  });
}

void DesktopAnalyticsService::SetUserProperty(std::string_view name, std::string_view value) {
  for (auto& [n, v] : m_userProperties)
    if (n == name) {
      v = value;
      return;
    }
  m_userProperties.emplace_back(name, value);
}

std::string DesktopAnalyticsService::UserProperty(std::string_view name) const {
  for (const auto& [n, v] : m_userProperties)
    if (n == name) return v;
  // An unknown name and a property set to empty text give the same result.
  return {};
}

bool DesktopAnalyticsService::EnsureTable() const {
  SqliteDb& db = m_store.Db();
  return db.IsOpen() &&
         db.Exec("CREATE TABLE IF NOT EXISTS analytics_events("
                 "id INTEGER PRIMARY KEY AUTOINCREMENT, time REAL NOT NULL, name TEXT NOT NULL, param TEXT, value)");
}

void DesktopAnalyticsService::Send(const AnalyticsEvent& event) {
  if (!m_collect) return;
  if (event.name.empty()) {
    LogWarning("analytics: an event without a name is dropped");
    return;
  }
  // Comes before the insert, so the journal shows the event even when the store can't keep it.
  PostToJournal(event);

  SqliteDb& db = m_store.Db();
  bool stored = false;
  if (SqliteStatement* insert = InsertStatement()) {
    if (insert->Bind(1, WallClockSeconds()) && insert->BindStatic(2, event.name)) {
      // An empty param is stored as NULL, which Rows turns back into an empty string. All four
      // parameters are bound again for each event, and Run is reached only if every bind worked,
      // so nothing left from an earlier event is inserted.
      bool bound = event.param.empty() ? insert->BindNull(3) : insert->BindStatic(3, event.param);
      if (const auto* i = std::get_if<std::int64_t>(&event.value)) {
        bound = bound && insert->Bind(4, *i);
      } else if (const auto* d = std::get_if<double>(&event.value)) {
        bound = bound && insert->Bind(4, *d);
      } else if (const auto* s = std::get_if<std::string>(&event.value)) {
        bound = bound && insert->BindStatic(4, *s);
      } else {
        bound = bound && insert->BindNull(4);
      }
      stored = bound && insert->Run();
    }
    // Runs after a failed bind or run too, since SQLite refuses new bindings on a statement that
    // was stepped and not reset.
    insert->Reset();
    if (stored) {
      // Ids only grow (AUTOINCREMENT), so the rows older than the last `limit` are the
      // ids at or below the new one minus the limit: one look-up on the key.
      SqliteStatement& trim = m_trim;
      // With a limit of 10000 and a new id of 10003, ids up to 3 go and 10000 rows stay. A failure
      // here only warns: the event is stored, and the next trim that works covers the same old
      // ids.
      if (!trim || !trim.Bind(1, m_rowLimit) || !trim.Run())
        LogWarning("analytics: old events cannot be removed: {}", db.ErrorMessage());
      if (trim) trim.Reset();
    }
  }
  if (!stored && !m_reportedFailure) {
    m_reportedFailure = true;  // once per run: the console is not flooded for every event
    LogError("analytics: cannot store events: {}", db.IsOpen() ? db.ErrorMessage() : "the store's file is not open");
  }
}

void DesktopAnalyticsService::PostToJournal(const AnalyticsEvent& event) const {
  // Events come at every outcome: nothing is built unless the journal records, and
  // plain texts are kept as they are in a fixed entry.
  if (!Journal::Instance().recording()) return;
  const auto* text = std::get_if<std::string>(&event.value);
  // A param without a value needs a JSON null, so it takes the slower path; this also guarantees
  // that `text` is set in the last branch below.
  const bool plain = IsPlainText(event.name) && IsPlainText(event.param) && (!text || IsPlainText(*text)) &&
                     (event.param.empty() || !std::holds_alternative<std::monostate>(event.value));
  if (!plain) {
    nlohmann::json fields{{"name", SafeText(event.name)}};
    if (!event.param.empty()) {
      fields["param"] = SafeText(event.param);
      fields["value"] = ToJson(event.value);
    }
    PostEvent("analytics", std::move(fields));
    return;
  }
  if (event.param.empty()) {
    PostFixedEvent("analytics", {{"name", event.name}});
  } else if (const auto* i = std::get_if<std::int64_t>(&event.value)) {
    PostFixedEvent("analytics", {{"name", event.name}, {"param", event.param}, {"value", static_cast<long long>(*i)}});
  } else if (const auto* d = std::get_if<double>(&event.value)) {
    PostFixedEvent("analytics", {{"name", event.name}, {"param", event.param}, {"value", *d}});
  } else {
    PostFixedEvent("analytics", {{"name", event.name}, {"param", event.param}, {"value", *text}});
  }
}

SqliteStatement* DesktopAnalyticsService::InsertStatement() {
  // Prepared once per connection: the store opens a new one when its file comes back.
  SqliteDb& db = m_store.Db();
  if (!db.IsOpen()) return nullptr;
  // The handle is recorded only after the insert is prepared, so a failed attempt is tried again
  // at the next event. The table must exist first, as SQLite can't prepare a statement against a
  // missing one.
  if (m_insertDb != db.Handle() || !m_insert) {
    m_insert = {};
    m_trim = {};
    m_insertDb = nullptr;
    if (!EnsureTable()) return nullptr;
    m_insert = db.Prepare("INSERT INTO analytics_events(time, name, param, value) VALUES(?1, ?2, ?3, ?4)");
    m_trim = db.Prepare("DELETE FROM analytics_events WHERE id <= last_insert_rowid() - ?1");
    if (!m_insert) return nullptr;
    m_insertDb = db.Handle();
  }
  return &m_insert;
}

std::vector<AnalyticsRow> DesktopAnalyticsService::Rows() const {
  std::vector<AnalyticsRow> rows;
  if (!EnsureTable()) return rows;
  SqliteStatement q = m_store.Db().Prepare("SELECT id, time, name, param, value FROM analytics_events ORDER BY id");
  while (q && q.Step() == StepResult::Row) {
    AnalyticsRow row;
    row.id = q.ColumnInt64(0);
    row.time = q.ColumnDouble(1);
    row.event.name = q.ColumnText(2);
    row.event.param = q.ColumnIsNull(3) ? std::string() : q.ColumnText(3);
    // The value column has no declared type, so SQLite keeps each value as it was bound and the
    // stored type tells which alternative to restore. NULL leaves the event's value at its
    // default.
    switch (q.ColumnType(4)) {
      case SQLITE_INTEGER: row.event.value = q.ColumnInt64(4); break;
      case SQLITE_FLOAT: row.event.value = q.ColumnDouble(4); break;
      case SQLITE_TEXT: row.event.value = q.ColumnText(4); break;
      default: break;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace qe
