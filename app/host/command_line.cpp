/*
 * Cuts a driver line into words and reads bounded numbers from them, answering a bad number with
 * nullopt so that the calling command can word its own error.
 */
#include "app/host/command_line.h"

#include "engine/core/parse_number.h"

#include <charconv>
#include <cmath>

namespace app {

std::vector<std::string> SplitCommand(std::string_view line) {
  // The cut falls even inside a word: `click a#b` gives `click` and `a`.
  if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    if (j > i) words.emplace_back(line.substr(i, j - i));
    i = j;
  }
  return words;
}

std::optional<double> ParseNumber(std::string_view w, double min, double max) {
  const std::optional<double> v = qe::ParseDouble(w);
  if (!v || !std::isfinite(*v) || *v < min || *v > max) return std::nullopt;
  return v;
}

std::optional<long long> ParseInteger(std::string_view w, long long min, long long max) {
  long long v = 0;
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  // from_chars stops at the first character it cannot use, so comparing the end pointer is what
  // refuses `12x`.
  if (ec != std::errc() || p != w.data() + w.size() || v < min || v > max) return std::nullopt;
  return v;
}

}  // namespace app
