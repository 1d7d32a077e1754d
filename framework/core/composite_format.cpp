/*
 * Fills numbered placeholders such as {0,8:F2} in a text from a list of arguments.
 * TryFormatComposite scans once from left to right, copying plain characters, undoubling braces
 * and handing each placeholder's argument to ApplyPattern before padding it. A malformed
 * placeholder, a lone closing brace or an index past the arguments gives up the whole result,
 * while an unknown number pattern only falls back to the argument's plain text. FormatComposite
 * wraps this for callers that need a string in every case.
 */
#include "framework/core/composite_format.h"

#include <cctype>
#include <cmath>

#include "engine/core/log.h"

namespace LumoraEngine::Utils {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// Digits after a one-letter format ("F2" -> 2); `fallback` when there are none,
/// nothing when the rest is not a small number.
std::optional<int> Precision(std::string_view pattern, int fallback) {
  if (pattern.size() == 1) return fallback;
  int n = 0;
  for (std::size_t i = 1; i < pattern.size(); ++i) {
    // The limit is tested before the digit is added, so 999 is the largest number accepted: F999
    // passes, F1000 does not.
    if (!IsDigit(pattern[i]) || n > 99) return std::nullopt;
    n = n * 10 + (pattern[i] - '0');
  }
  return n;
}

std::string Grouped(std::string digits) {
  // Thousands separators into the integral part of a plain fixed-point number.
  const std::size_t sign = !digits.empty() && digits[0] == '-' ? 1 : 0;
  std::size_t end = digits.find('.');
  if (end == std::string::npos) end = digits.size();
  // Works from the right, so an inserted comma never shifts a position still to come: -1234567.89
  // becomes -1234,567.89, then -1,234,567.89. The sign offset keeps a comma from following the
  // minus in -123456.
  for (std::size_t i = end; i > sign + 3; i -= 3) digits.insert(i - 3, ",");
  return digits;
}

/// Applies a numeric format string; unknown strings leave the plain text.
std::string ApplyPattern(const FormatArg& a, std::string_view pattern) {
  if (pattern.empty() || a.kind == FormatArg::Kind::Text) return a.text;
  const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(pattern[0])));
  const bool integer = a.kind == FormatArg::Kind::Integer;
  const double value = integer ? static_cast<double>(a.integer) : a.real;
  switch (kind) {
    case 'F':
      if (auto p = Precision(pattern, 2); p && std::isfinite(value)) return fmt::format("{:.{}f}", value, *p);
      break;
    case 'N':
      if (auto p = Precision(pattern, 2); p && std::isfinite(value)) return Grouped(fmt::format("{:.{}f}", value, *p));
      break;
    case 'D':
      // The minimum digit count excludes the sign: D5 turns -42 into -00042.
      if (auto p = Precision(pattern, 0); p && integer) {
        // The magnitude as unsigned: negating the most negative value would overflow.
        const auto magnitude = a.integer < 0 ? 0ULL - static_cast<unsigned long long>(a.integer)
                                             : static_cast<unsigned long long>(a.integer);
        const std::string digits = fmt::format("{:0{}}", magnitude, *p);
        return a.integer < 0 ? "-" + digits : digits;
      }
      break;
    case 'X':
      if (auto p = Precision(pattern, 0); p && integer) {
        // Negative values show their 64-bit two's complement, so -1 gives sixteen F digits.
        const auto bits = static_cast<unsigned long long>(a.integer);
        return pattern[0] == 'x' ? fmt::format("{:0{}x}", bits, *p) : fmt::format("{:0{}X}", bits, *p);
      }
      break;
    default: break;
  }
  return a.text;
}

}  // namespace

std::optional<std::string> TryFormatComposite(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16);
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      return std::nullopt;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    // The doubled brace is tested before a placeholder, so {{0}} yields the literal text {0}.
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // {index[,alignment][:format]}
    ++i;
    std::size_t index = 0;
    std::size_t digits = 0;
    while (i < format.size() && IsDigit(format[i])) {
      index = index * 10 + static_cast<std::size_t>(format[i] - '0');
      // Six digits at most, which keeps the index from overflowing; the alignment below stops at
      // four.
      if (++digits > 6) return std::nullopt;
      ++i;
    }
    if (digits == 0) return std::nullopt;
    while (i < format.size() && format[i] == ' ') ++i;
    long alignment = 0;
    if (i < format.size() && format[i] == ',') {
      ++i;
      while (i < format.size() && format[i] == ' ') ++i;
      const bool left = i < format.size() && format[i] == '-';
      if (left) ++i;
      std::size_t alignDigits = 0;
      while (i < format.size() && IsDigit(format[i])) {
        alignment = alignment * 10 + (format[i] - '0');
        if (++alignDigits > 4) return std::nullopt;
        ++i;
      }
      if (alignDigits == 0) return std::nullopt;
      while (i < format.size() && format[i] == ' ') ++i;
      if (left) alignment = -alignment;
    }
    std::string_view pattern;
    if (i < format.size() && format[i] == ':') {
      const std::size_t start = ++i;
      while (i < format.size() && format[i] != '}' && format[i] != '{') ++i;
      pattern = format.substr(start, i - start);
    }
    // The pattern stops at either brace, so an opening brace inside it fails here, as does a text
    // that ends early.
    if (i >= format.size() || format[i] != '}') return std::nullopt;
    ++i;
    if (index >= args.size()) return std::nullopt;
    std::string text = ApplyPattern(args[index], pattern);
    const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    // The width is a minimum counted in bytes, and longer text is never cut. {0,8:F2} with 3.14159
    // gives four spaces and then 3.14; with -8 the spaces follow the number.
    if (text.size() < width) {
      const std::string pad(width - text.size(), ' ');
      text = alignment < 0 ? text + pad : pad + text;
    }
    out += text;
  }
  return out;
}

std::string FormatComposite(std::string_view format, std::span<const FormatArg> args) {
  // On failure the partly built text is discarded and the arguments go unused.
  if (auto text = TryFormatComposite(format, args)) return std::move(*text);
  qe::LogWarning("Malformed format text, shown as it is: {}", format);
  return std::string(format);
}

}  // namespace LumoraEngine::Utils
