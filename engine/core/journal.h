#pragma once
// The event journal: modules post what happened (a sound played, an analytics event
// sent, an address opened...) and the headless driver prints it with `events`.
// Posting costs nothing when no one records.
//
// Entries are kept in a ring that keeps its room once it has grown, and events posted
// many times a level (every shot's sound) go in as fixed entries: a few named fields
// with short values, written into the ring without allocating and turned into JSON
// only when drained.
#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qe {

struct JournalEntry {
  double t;  ///< seconds since start (real time of the frame loop)
  std::string kind;
  nlohmann::json fields;
};

/// One field of a fixed entry. The name must live for the whole run (a string literal);
/// a text value is copied.
struct JournalField {
  enum class Type : std::uint8_t { Bool, Int, Double, Text };
  JournalField(const char* fieldName, bool v) : name(fieldName), type(Type::Bool), number(v ? 1 : 0) {}
  JournalField(const char* fieldName, int v) : name(fieldName), type(Type::Int), number(v) {}
  JournalField(const char* fieldName, long long v) : name(fieldName), type(Type::Int), number(v) {}
  /// Kept as its bits in `number`.
  JournalField(const char* fieldName, double v) : name(fieldName), type(Type::Double) {
    std::memcpy(&number, &v, sizeof v);
  }
  JournalField(const char* fieldName, std::string_view v) : name(fieldName), type(Type::Text), text(v) {}
  /// Without it a literal would turn into a bool.
  JournalField(const char* fieldName, const char* v) : name(fieldName), type(Type::Text), text(v ? v : "") {}
  JournalField(const char* fieldName, const std::string& v) : name(fieldName), type(Type::Text), text(v) {}

  const char* name;
  Type type;
  long long number = 0;
  std::string_view text;
};

/// Keeps a bounded window: while nobody drains it, the oldest entries make room for
/// new ones and are counted, so a long run without `events` does not grow for ever.
class Journal {
 public:
  static constexpr std::size_t kDefaultCapacity = 10000;
  /// What a fixed entry holds at most; a larger one is kept as a plain entry. Six
  /// fields: an ad network's entry with its tier and two details (a reward's amount).
  static constexpr std::size_t kFixedFields = 6;
  static constexpr std::size_t kFixedTextBytes = 96;

  static Journal& Instance();
  void SetRecording(bool on) { m_recording = on; }
  bool recording() const { return m_recording; }
  /// The clock that stamps entries (the driver points it at the engine's real time).
  void SetClock(const double* seconds) { m_clock = seconds; }
  void Post(std::string kind, nlohmann::json fields = nlohmann::json::object());
  /// The same entry as Post(kind, {fields...}) once drained, kept without allocating.
  /// `kind` must live for the whole run (a string literal).
  void PostFixed(const char* kind, std::initializer_list<JournalField> fields) {
    PostFixed(kind, std::span<const JournalField>(fields.begin(), fields.size()));
  }
  void PostFixed(const char* kind, std::span<const JournalField> fields);
  /// Everything posted since the last Drain that is still in the window; `dropped`
  /// gets how many older entries made room since then.
  std::vector<JournalEntry> Drain(std::size_t* dropped = nullptr);
  void SetCapacity(std::size_t entries);
  std::size_t capacity() const { return m_capacity; }
  std::size_t size() const { return m_count; }

 private:
  struct FixedField {
    const char* name = nullptr;
    JournalField::Type type = JournalField::Type::Bool;
    std::uint8_t textOffset = 0, textLength = 0;
    long long number = 0;
  };
  struct Record {
    double t = 0;
    const char* fixedKind = nullptr;  ///< set for a fixed entry
    std::string kind;                 ///< a plain entry's
    nlohmann::json fields;            ///< a plain entry's
    std::uint8_t fieldCount = 0;
    std::array<FixedField, kFixedFields> fixed{};
    std::array<char, kFixedTextBytes> text{};
  };

  /// The place for a new entry: the oldest one's when the window is full.
  Record& NextRecord();
  void DropOldest();
  static JournalEntry ToEntry(Record& r);

  bool m_recording = false;
  const double* m_clock = nullptr;
  std::size_t m_capacity = kDefaultCapacity;
  std::size_t m_dropped = 0;
  std::vector<Record> m_ring;  ///< grows up to the capacity and keeps its room after a drain
  std::size_t m_head = 0;      ///< the oldest entry
  std::size_t m_count = 0;
};

inline void PostEvent(std::string kind, nlohmann::json fields = nlohmann::json::object()) {
  Journal::Instance().Post(std::move(kind), std::move(fields));
}

/// For events posted in play (sounds): nothing is built unless the journal records.
inline void PostFixedEvent(const char* kind, std::initializer_list<JournalField> fields) {
  Journal::Instance().PostFixed(kind, fields);
}

}  // namespace qe
