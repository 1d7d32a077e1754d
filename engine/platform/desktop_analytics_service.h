#pragma once
// Desktop analytics: every event is appended to the table analytics_events(id, time,
// name, param, value) of the store's SQLite file and posted as an `analytics` journal
// event. The dependency check answers a few frames after it is asked, with a status
// the host may set.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/analytics_service.h"
#include "engine/platform/deferred_call.h"
#include "engine/store/sqlite_db.h"

namespace qe {

class KvStore;

/// One row of analytics_events.
struct AnalyticsRow {
  std::int64_t id = 0;
  double time = 0;  ///< seconds since the Unix epoch
  AnalyticsEvent event;
};

class DesktopAnalyticsService : public AnalyticsService {
 public:
  /// Rows kept by default: about a day of play (a level sends a few events).
  static constexpr std::int64_t kDefaultRowLimit = 10000;

  /// `store` must outlive this object; its file keeps the events, at most `rowLimit`
  /// rows: past it, each new event removes the oldest, so the file stops growing.
  explicit DesktopAnalyticsService(KvStore& store, std::int64_t rowLimit = kDefaultRowLimit);

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
  bool IsReady() const override { return m_ready; }
  void SetCollectionEnabled(bool on) override { m_collect = on; }
  void SetUserProperty(std::string_view name, std::string_view value) override;
  void SetUserId(std::string_view id) override { m_userId = id; }

  /// What the next dependency checks find (Available unless set).
  void SetDependencyStatus(DependencyStatus status) { m_status = status; }
  bool CollectionEnabled() const { return m_collect; }
  const std::string& UserId() const { return m_userId; }
  std::string UserProperty(std::string_view name) const;
  /// Every stored row, oldest first.
  std::vector<AnalyticsRow> Rows() const;

 protected:
  void Send(const AnalyticsEvent& event) override;

 private:
  bool EnsureTable() const;
  /// The `analytics` event of the driver's journal.
  void PostToJournal(const AnalyticsEvent& event) const;
  /// The insert of an event, prepared on the store's connection; null when there is none.
  SqliteStatement* InsertStatement();

  KvStore& m_store;
  std::int64_t m_rowLimit;
  DependencyStatus m_status = DependencyStatus::Available;
  bool m_ready = false;
  bool m_collect = true;
  bool m_reportedFailure = false;
  SqliteStatement m_insert;     ///< prepared on the connection below
  SqliteStatement m_trim;       ///< drops the rows past the limit, on the same connection
  sqlite3* m_insertDb = nullptr;
  std::string m_userId;
  std::vector<std::pair<std::string, std::string>> m_userProperties;
  LifeToken m_life;
};

}  // namespace qe
