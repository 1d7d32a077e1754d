#pragma once
// Splitting driver lines into words and reading their numbers safely.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// Words of a command line; `#` starts a comment. Empty when the line holds no command.
std::vector<std::string> SplitCommand(std::string_view line);

/// A finite number in [min, max], or nullopt (malformed, NaN, infinite, out of range).
std::optional<double> ParseNumber(std::string_view word, double min, double max);
/// A whole number in [min, max], or nullopt.
std::optional<long long> ParseInteger(std::string_view word, long long min, long long max);

}  // namespace app
