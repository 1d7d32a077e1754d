/*
 * Records notifications as table rows and answers which of them are still due. Schedule validates,
 * posts a journal event and then inserts; Pending filters the rows against the same clock that
 * stamped them. Nothing here removes a row when its time passes, so the table keeps past
 * notifications until CancelAll.
 */
#include "engine/platform/desktop_notification_service.h"

#include <chrono>

#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "engine/platform/safe_text.h"
#include "engine/store/kv_store.h"

namespace qe {

double DesktopNotificationService::WallClock() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// An empty clock is replaced by WallClock, so m_clock can be called without a check.
DesktopNotificationService::DesktopNotificationService(KvStore& store, Clock clock)
    : m_store(store), m_clock(clock ? std::move(clock) : Clock(WallClock)) {}

bool DesktopNotificationService::EnsureTable() const {
  SqliteDb& db = m_store.Db();
  return db.IsOpen() &&
         db.Exec("CREATE TABLE IF NOT EXISTS notifications(id INTEGER PRIMARY KEY AUTOINCREMENT, "
                 "scheduled_at REAL NOT NULL, fire_at REAL NOT NULL, title TEXT NOT NULL, message TEXT NOT NULL, "
                 "small_icon TEXT NOT NULL, large_icon TEXT NOT NULL, icon_color TEXT NOT NULL, channel TEXT NOT NULL)");
}

bool DesktopNotificationService::Schedule(const LocalNotification& n) {
  // Validation comes before the event and the insert, so a rejected notification leaves neither
  // behind.
  if (const std::string why = CheckNotification(n); !why.empty()) {
    LogWarning("notifications: '{}' is not scheduled: {}", SafeText(n.title, 200), why);
    return false;
  }
  PostEvent("notification", {{"action", "schedule"},
                             {"delay", n.delaySeconds},
                             {"title", SafeText(n.title)},
                             {"message", SafeText(n.message)}});
  // A single reading serves both time columns, so their difference is the delay. With now = 1000
  // and a delay of 60, the row holds 1000 and 1060, and Pending recovers 60 by subtracting.
  const double now = m_clock();
  if (EnsureTable()) {
    SqliteStatement insert = m_store.Db().Prepare(
        "INSERT INTO notifications(scheduled_at, fire_at, title, message, small_icon, large_icon, icon_color, channel) "
        "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    if (insert &&
        insert.BindAll(now, now + n.delaySeconds, std::string_view(n.title), std::string_view(n.message),
                       std::string_view(n.smallIcon), std::string_view(n.largeIcon), std::string_view(n.iconColor),
                       std::string_view(n.channel)) &&
        insert.Run())
      return true;
  }
  // The notification is still "scheduled" as far as the game can tell; only the record
  // for later runs is missing.
  LogWarning("notifications: cannot keep '{}': {}", SafeText(n.title, 200), m_store.Db().ErrorMessage());
  return true;
}

void DesktopNotificationService::CancelAll() {
  PostEvent("notification", {{"action", "cancelAll"}});
  // Deletes every row, those already past their time included. The event above is posted whether
  // or not this succeeds.
  if (EnsureTable() && m_store.Db().Exec("DELETE FROM notifications")) return;
  LogWarning("notifications: cannot cancel the kept notifications: {}", m_store.Db().ErrorMessage());
}

std::vector<PendingNotification> DesktopNotificationService::Pending() const {
  std::vector<PendingNotification> out;
  if (!EnsureTable()) return out;
  SqliteStatement q = m_store.Db().Prepare(
      "SELECT id, fire_at, title, message, small_icon, large_icon, icon_color, channel, scheduled_at "
      "FROM notifications WHERE fire_at > ?1 ORDER BY fire_at, id");
  // The comparison is strict, so a notification due exactly now is no longer pending. Equal fire
  // times are ordered by id, which is the order of scheduling.
  if (!q || !q.BindAll(m_clock())) return out;
  while (q.Step() == StepResult::Row) {
    PendingNotification p;
    p.id = q.ColumnInt64(0);
    p.fireAt = q.ColumnDouble(1);
    // The values follow LocalNotification's field order, not the column order. The third is the
    // delay originally asked for, not the time remaining.
    p.notification = {q.ColumnText(2), q.ColumnText(3), p.fireAt - q.ColumnDouble(8), q.ColumnText(4),
                      q.ColumnText(5), q.ColumnText(6), q.ColumnText(7)};
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace qe
