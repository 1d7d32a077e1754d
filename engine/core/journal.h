#pragma once
// The event journal: modules post what happened (a sound played, an analytics event
// sent, an address opened...) and the headless driver prints it with `events`.
// Posting costs nothing when no one records.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace qe {

struct JournalEntry {
  double t;  ///< seconds since start (real time of the frame loop)
  std::string kind;
  nlohmann::json fields;
};

/// Keeps a bounded window: while nobody drains it, the oldest entries make room for
/// new ones and are counted, so a long run without `events` does not grow for ever.
class Journal {
 public:
  static constexpr std::size_t kDefaultCapacity = 10000;

  static Journal& Instance();
  void SetRecording(bool on) { m_recording = on; }
  bool recording() const { return m_recording; }
  /// The clock that stamps entries (the driver points it at the engine's real time).
  void SetClock(const double* seconds) { m_clock = seconds; }
  void Post(std::string kind, nlohmann::json fields = nlohmann::json::object());
  /// Everything posted since the last Drain that is still in the window; `dropped`
  /// gets how many older entries made room since then.
  std::vector<JournalEntry> Drain(std::size_t* dropped = nullptr);
  void SetCapacity(std::size_t entries);
  std::size_t capacity() const { return m_capacity; }
  std::size_t size() const { return m_entries.size(); }

 private:
  bool m_recording = false;
  const double* m_clock = nullptr;
  std::size_t m_capacity = kDefaultCapacity;
  std::size_t m_dropped = 0;
  std::deque<JournalEntry> m_entries;
};

inline void PostEvent(std::string kind, nlohmann::json fields = nlohmann::json::object()) {
  Journal::Instance().Post(std::move(kind), std::move(fields));
}

}  // namespace qe
