#pragma once
// Reading a decimal number from text, whole or not at all, the same on every toolchain
// (the browser toolchain's standard library has no floating-point from_chars).
#include <optional>
#include <string_view>

namespace qe {

/// The number that is all of `text` ("12", "-0.5", "1e3"), independent of the C locale;
/// nullopt for anything else (empty, trailing characters, out of range).
std::optional<double> ParseDouble(std::string_view text);

}  // namespace qe
