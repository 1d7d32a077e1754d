/*
 * Supplies a device identifier that survives restarts and a language name. The identifier is
 * looked up in memory, then in the store's table, and is generated only when both come up empty.
 * The language is taken from the override, then from a cached detection.
 */
#include "engine/platform/desktop_device_info.h"

#include "engine/platform/system_calls.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/store/kv_store.h"

namespace qe {

namespace {
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS platform_device(name TEXT PRIMARY KEY, value TEXT NOT NULL)";
constexpr const char* kIdName = "unique_id";

// A failed query, a missing row and a value that is not a UUID all give nullopt, so the caller
// treats them alike.
std::optional<std::string> ReadId(SqliteDb& db) {
  SqliteStatement read = db.Prepare("SELECT value FROM platform_device WHERE name = ?1");
  if (!read || !read.BindAll(kIdName) || read.Step() != StepResult::Row) return std::nullopt;
  std::string value = read.ColumnText(0);
  if (!IsUuid(value)) return std::nullopt;
  return value;
}
}  // namespace

DesktopDeviceInfo::DesktopDeviceInfo(KvStore& store) : m_store(store) {}

std::string DesktopDeviceInfo::UniqueId() {
  if (!m_id.empty()) return m_id;
  SqliteDb& db = m_store.Db();
  if (db.IsOpen() && db.Exec(kCreateTable)) {
    if (auto stored = ReadId(db)) return m_id = *stored;
    // Absent or damaged: a new one replaces it.
    SqliteStatement write = db.Prepare("INSERT OR REPLACE INTO platform_device(name, value) VALUES(?1, ?2)");
    const std::string fresh = NewUuidV4();
    if (write && write.BindAll(kIdName, fresh) && write.Run()) {
      // The identifier is read back, so what is returned is what the file holds for the next run.
      if (auto stored = ReadId(db)) return m_id = *stored;
    }
    LogWarning("device: cannot keep the device identifier: {}", db.ErrorMessage());
  } else {
    LogWarning("device: the store's file is not available; the device identifier lasts this run only");
  }
  // Cached even though it was not kept, so later calls in this run return the same identifier.
  return m_id = NewUuidV4();
}

std::string DesktopDeviceInfo::Language() const {
  if (m_override) return *m_override;
  // Detection runs once per object. The override is tested first and held separately, so clearing
  // it brings the detected language back.
  if (!m_detected) m_detected = DetectOsLanguage([](const char* name) { return std::getenv(name); }, true);
  return *m_detected;
}

void DesktopDeviceInfo::SetLanguageOverride(std::string_view name) {
  if (name.empty()) {
    m_override.reset();
    return;
  }
  if (auto canonical = CanonicalLanguageName(name)) {
    m_override = *canonical;
  } else {
    LogWarning("device: unknown device language '{}'; using English", name);
    m_override = "English";
  }
}

std::string DesktopDeviceInfo::DetectOsLanguage(const EnvLookup& env, bool askOs) {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = env(var);
    // An empty variable counts as unset: with LC_ALL="" and LANG="fr_FR.UTF-8", and LC_MESSAGES
    // unset, LANG decides.
    if (!value || !*value) continue;
    // The first variable that is set decides, as for the C library's own lookup.
    return LanguageNameForLocale(value).value_or("English");
  }
  if (askOs) {
    for (const std::string& code : SystemPreferredLocales()) {
      // Unlike the variables above, an unrecognised locale here is passed over for the next one in
      // the list.
      if (auto name = LanguageNameForLocale(code)) return *name;
    }
  }
  return "English";
}

}  // namespace qe
