/*
 * Reads typed text into optional values and writes floats back as text. The number parsers succeed
 * only if the conversion stops exactly at the end of the text, so "12px" is refused and not read
 * as 12. Float lists build on ParseFiniteNumber for each part.
 */
#include "engine/core/value_text.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "engine/core/parse_number.h"

namespace qe {

std::optional<double> ParseFiniteNumber(std::string_view text) {
  const std::optional<double> v = ParseDouble(text);
  // ParseDouble can accept "inf" and "nan", which are stopped here.
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

std::optional<int> ParseInt(std::string_view text) {
  int v = 0;
  // from_chars skips no spaces and takes no leading '+'; a value too large for int comes back as
  // an error.
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<bool> ParseSwitch(std::string_view text) {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

std::optional<Color> ParseColorText(std::string_view text) {
  const std::string_view s = !text.empty() && text[0] == '#' ? text.substr(1) : text;
  // With at most 8 hex digits the value fits 32 bits, and the length alone tells whether alpha is
  // present.
  if (s.size() != 6 && s.size() != 8) return std::nullopt;
  std::uint32_t v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  if (s.size() == 6) return Color::Hex(v);
  // "#FF800080" splits into colour 0xFF8000 and alpha 0x80, which is 128/255 or about 0.502.
  return Color::Hex(v >> 8, static_cast<float>(v & 0xff) / 255.0f);
}

std::optional<std::vector<float>> ParseFloatList(std::string_view text, std::size_t minCount, std::size_t maxCount) {
  std::vector<float> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view part =
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    const std::optional<double> v = ParseFiniteNumber(part);
    // An empty part fails too, so "1,2," and an empty text are refused, even with minCount 0. The
    // count is checked before the push, so the list never exceeds maxCount.
    if (!v || std::fabs(*v) > 1e9 || out.size() >= maxCount) return std::nullopt;
    out.push_back(static_cast<float>(*v));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (out.size() < minCount) return std::nullopt;
  return out;
}

std::string ShortestFloatText(float f) {
  if (!std::isfinite(f)) return {};
  // Formatting f as a float matters: widened to double, 0.2f would print its extra digits.
  return fmt::format("{}", f);  // the shortest form that reads back (the browser's library has no float to_chars)
}

}  // namespace qe
