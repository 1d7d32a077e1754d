#pragma once
// Composite formatting as the framework's messages and translations write it:
// "{0}", "{1,-8}", "{2:F2}", with "{{" and "}}" for literal braces. Text comes from
// translators and callers, so a malformed format never throws: the raw text is used.
#include <fmt/format.h>

#include <array>
#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace LumoraEngine::Utils {

/// One argument of a composite format: its display text, and its number when it is
/// one, so that numeric format strings ("F2", "D3", "X") can apply.
struct FormatArg {
  enum class Kind { Text, Integer, Real };
  std::string text;
  Kind kind = Kind::Text;
  long long integer = 0;
  double real = 0;
};

template <typename T>
FormatArg MakeFormatArg(const T& value) {
  using V = std::remove_cvref_t<T>;
  FormatArg a;
  if constexpr (std::is_same_v<V, bool>) {
    a.text = value ? "True" : "False";  // as composite formatting has always printed them
  } else if constexpr (std::is_integral_v<V> && !std::is_same_v<V, char>) {
    a.kind = FormatArg::Kind::Integer;
    a.integer = static_cast<long long>(value);
    a.text = fmt::format("{}", value);
  } else if constexpr (std::is_floating_point_v<V>) {
    a.kind = FormatArg::Kind::Real;
    a.real = static_cast<double>(value);
    a.text = fmt::format("{}", value);
  } else if constexpr (std::is_enum_v<V>) {
    a.kind = FormatArg::Kind::Integer;
    a.integer = static_cast<long long>(value);
    a.text = fmt::format("{}", a.integer);
  } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
    a.text = std::string(std::string_view(value));
  } else if constexpr (requires { { value.ToString() } -> std::convertible_to<std::string>; }) {
    a.text = value.ToString();
  } else {
    a.text = fmt::format("{}", value);
  }
  return a;
}

/// The formatted text, or nothing when `format` is malformed (an unmatched brace, a bad
/// index or alignment, or an index with no argument).
std::optional<std::string> TryFormatComposite(std::string_view format, std::span<const FormatArg> args);

/// The formatted text; a malformed `format` is written to the console as a warning and
/// returned unchanged.
std::string FormatComposite(std::string_view format, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  return FormatComposite(format, list);
}

}  // namespace LumoraEngine::Utils
