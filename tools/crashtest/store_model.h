#pragma once
// The parent side's picture of the store file: for every key, the value of the last
// save reported committed, and the values of a save begun after it whose commit may or
// may not have reached the disk when the process died. After a kill the file must hold,
// for each key, one of those; anything else is a value that went back (a loss).
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/store/kv_store.h"

namespace crashtest {

class StoreModel {
 public:
  /// One report line of the game (a save begun or committed); false when malformed.
  bool Apply(const std::string& line);
  /// Compares the reopened store with the model; returns the keys that went back, each
  /// with what was expected and found. Afterwards the model is the file.
  std::vector<std::string> CheckAndResync(const qe::KvStore& store);
  /// The value as the model writes it (null: absent).
  static nlohmann::json ValueOf(const qe::KvStore& store, const std::string& key);
  std::size_t KeyCount() const { return m_saved.size(); }
  bool Knows(const std::string& key) const { return m_saved.count(key) > 0; }

 private:
  std::map<std::string, nlohmann::json> m_saved;                 ///< null: deleted
  std::map<std::string, std::vector<nlohmann::json>> m_inflight;  ///< begun, not known committed
  nlohmann::json m_pending;                                      ///< the begun save's keys
  bool m_pendingClears = false;
};

}  // namespace crashtest
