#pragma once
// The event journal: modules post what happened (a sound played, an analytics event
// sent, an address opened...) and the headless driver prints it with `events`.
// Posting costs nothing when no one records.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace qe {

struct JournalEntry {
  double t;  ///< seconds since start (real time of the frame loop)
  std::string kind;
  nlohmann::json fields;
};

class Journal {
 public:
  static Journal& Instance();
  void SetRecording(bool on) { m_recording = on; }
  bool recording() const { return m_recording; }
  /// The clock that stamps entries (the driver points it at the engine's real time).
  void SetClock(const double* seconds) { m_clock = seconds; }
  void Post(std::string kind, nlohmann::json fields = nlohmann::json::object());
  /// Everything posted since the last Drain.
  std::vector<JournalEntry> Drain();

 private:
  bool m_recording = false;
  const double* m_clock = nullptr;
  std::vector<JournalEntry> m_entries;
};

inline void PostEvent(std::string kind, nlohmann::json fields = nlohmann::json::object()) {
  Journal::Instance().Post(std::move(kind), std::move(fields));
}

}  // namespace qe
