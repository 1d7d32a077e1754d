/*
 * Writes console lines to stderr, when that is on, and to the registered sinks in token order. All
 * functions share one LogState; a line logged from inside a sink can still reach stderr but goes
 * to no sink.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <map>

namespace qe {
namespace {
struct LogState {
  std::map<int, LogSink> sinks;
  int next = 1;
  bool toStderr = true;
  bool dispatching = false;
};
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

int AddLogSink(LogSink sink) {
  auto& s = State();
  s.sinks[s.next] = std::move(sink);
  // Tokens count up from 1 and are not reused after a removal.
  return s.next++;
}

void RemoveLogSink(int token) { State().sinks.erase(token); }

void SetLogToStderr(bool on) { State().toStderr = on; }

void LogLine(LogLevel level, std::string_view text) {
  auto& s = State();
  if (s.toStderr) std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
  if (s.dispatching) return;  // a sink that logs must not recurse forever
  s.dispatching = true;
  auto sinks = s.sinks;  // a sink may remove itself
  for (auto& [token, sink] : sinks) sink(level, text);
  s.dispatching = false;
}

void LogAlert(std::string_view text) {
  // LogLine prints the line itself when stderr is on, so printing here only when it is off gives
  // exactly one copy.
  if (!State().toStderr)
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(LogLevel::Error), static_cast<int>(text.size()), text.data());
  LogLine(LogLevel::Error, text);
}

}  // namespace qe
