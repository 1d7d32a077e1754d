#include "engine/core/parse_number.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace qe {

std::optional<double> ParseDouble(std::string_view text) {
  if (text.empty()) return std::nullopt;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  double v = 0;
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return v;
#else
  // strtod takes a leading '+', spaces, hex and the locale's decimal mark, which
  // from_chars does not: keep to what from_chars would read.
  if (text.front() == '+' || text.front() == ' ' || text.front() == '\t') return std::nullopt;
  if (text.find_first_of("xX,") != std::string_view::npos) return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  const double v = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  return v;
#endif
}

}  // namespace qe
