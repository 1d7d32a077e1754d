/*
 * Follows the store's saves from their report lines and finds the values that a kill took back.
 * Apply turns a begin line into candidate values and a committed line into settled ones;
 * CheckAndResync accepts either kind in the reopened file, then makes the file's contents the
 * settled state. Lines must be applied in the order they were written, and before the check.
 */
#include "tools/crashtest/store_model.h"

#include <algorithm>

namespace crashtest {
using nlohmann::json;

bool StoreModel::Apply(const std::string& line) {
  json j = json::parse(line, nullptr, false);
  if (!j.is_object() || !j.contains("keys") || !j["keys"].is_object()) return false;
  const std::string stage = j.value("stage", "");
  if (stage == "begin") {
    m_pending = j["keys"];
    m_pendingClears = j.value("clearedAll", false);
    // Candidates pile up until a commit names the key: begins with 3 and then 4, neither
    // committed, allow 3, 4 or the settled value.
    for (const auto& [key, value] : m_pending.items()) m_inflight[key].push_back(value);
    return true;
  }
  if (stage != "committed") return false;
  // The clear goes first, so keys written by the same save keep their new values while the others
  // are expected to be absent.
  if (j.value("clearedAll", false))
    for (auto& [key, value] : m_saved) value = nullptr;
  for (const auto& [key, value] : j["keys"].items()) {
    m_saved[key] = value;
    m_inflight.erase(key);
  }
  m_pending = nullptr;
  m_pendingClears = false;
  return true;
}

json StoreModel::ValueOf(const qe::KvStore& store, const std::string& key) {
  for (const qe::StoreEntry& e : store.Entries()) {
    if (e.key != key) continue;
    switch (e.type) {
      case qe::StoreEntry::Int: return {{"t", "int"}, {"v", e.i}};
      case qe::StoreEntry::Float: return {{"t", "float"}, {"v", static_cast<double>(e.f)}};
      case qe::StoreEntry::String: return {{"t", "string"}, {"v", e.s}};
    }
  }
  return nullptr;
}

std::vector<std::string> StoreModel::CheckAndResync(const qe::KvStore& store) {
  std::vector<std::string> lost;
  std::vector<std::string> keys;
  for (const auto& [key, value] : m_saved) keys.push_back(key);
  for (const auto& [key, values] : m_inflight)
    if (!m_saved.count(key)) keys.push_back(key);
  for (const std::string& key : keys) {
    const json found = ValueOf(store, key);
    const auto saved = m_saved.find(key);
    // A key never committed may still be absent; a committed one must keep its value.
    bool ok = saved == m_saved.end() ? found.is_null() : found == saved->second;
    if (!ok && m_inflight.count(key)) {
      const auto& maybe = m_inflight[key];
      ok = std::find(maybe.begin(), maybe.end(), found) != maybe.end();
    }
    if (!ok)
      lost.push_back(key + ": saved " + (saved == m_saved.end() ? std::string("(never)") : saved->second.dump()) +
                     ", found " + found.dump());
    m_saved[key] = found;
  }
  m_inflight.clear();
  m_pending = nullptr;
  m_pendingClears = false;
  return lost;
}

}  // namespace crashtest
