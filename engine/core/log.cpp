#include "engine/core/log.h"

#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace qe {
namespace {
struct LogState {
  std::map<int, LogSink> sinks;
  int next = 1;
  bool toStderr = true;
  bool dispatching = false;
  std::vector<int> order;  ///< the sinks' tokens while dispatching; its room is kept
  std::string line;        ///< the formatted line of the outermost Log* call; its room is kept
  int formatting = 0;      ///< Log* calls under way (a sink may log while one is)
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
  // A sink may remove itself (or another): the tokens are taken first, and each sink is
  // looked up again before its call. Nothing is copied, so a line costs no allocation.
  s.order.clear();
  for (const auto& [token, sink] : s.sinks) s.order.push_back(token);
  for (const int token : s.order)
    if (const auto it = s.sinks.find(token); it != s.sinks.end()) it->second(level, text);
  s.dispatching = false;
}

void LogFormatted(LogLevel level, fmt::string_view format, fmt::format_args args) {
  auto& s = State();
  if (s.formatting > 0) {  // a sink logging: the outer line is still in use
    LogLine(level, fmt::vformat(format, args));
    return;
  }
  ++s.formatting;
  s.line.clear();
  fmt::vformat_to(std::back_inserter(s.line), format, args);
  LogLine(level, s.line);
  --s.formatting;
}

void LogAlert(std::string_view text) {
  // LogLine prints the line itself when stderr is on, so printing here only when it is off gives
  // exactly one copy.
  if (!State().toStderr)
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(LogLevel::Error), static_cast<int>(text.size()), text.data());
  LogLine(LogLevel::Error, text);
}

}  // namespace qe
