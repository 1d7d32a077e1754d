#pragma once
// Engine console: every module writes its messages here; the headless driver
// forwards them as `log` events and window mode prints them to stderr.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace qe {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

/// Receives every console line. Returns a token for RemoveLogSink.
using LogSink = std::function<void(LogLevel, std::string_view)>;
int AddLogSink(LogSink sink);
void RemoveLogSink(int token);

/// Writes to stderr as well as the sinks unless turned off (tests and the driver turn it off).
void SetLogToStderr(bool on);

void LogLine(LogLevel level, std::string_view text);
/// An error the person running the game must see even where console lines go only to
/// the sinks (the headless driver): written to stderr once either way, and to the sinks.
void LogAlert(std::string_view text);

/// Formats into one kept buffer (main thread), so a line logged in play allocates
/// nothing once the buffer has grown.
void LogFormatted(LogLevel level, fmt::string_view format, fmt::format_args args);

template <typename... Args>
void LogInfo(fmt::format_string<Args...> f, Args&&... args) {
  LogFormatted(LogLevel::Info, f, fmt::make_format_args(args...));
}
template <typename... Args>
void LogWarning(fmt::format_string<Args...> f, Args&&... args) {
  LogFormatted(LogLevel::Warning, f, fmt::make_format_args(args...));
}
template <typename... Args>
void LogError(fmt::format_string<Args...> f, Args&&... args) {
  LogFormatted(LogLevel::Error, f, fmt::make_format_args(args...));
}

}  // namespace qe
