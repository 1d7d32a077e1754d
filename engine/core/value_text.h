#pragma once
// The text forms of plain values that designers and tools type: finite numbers, whole
// numbers, switches, colours "#RRGGBB[AA]" (the '#' may be left out) and vectors
// "x,y[,z]". Each reads all of its text or nothing, independent of the C locale.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace qe {

/// A finite number ("12", "-0.5", "1e3"); nothing for anything else.
std::optional<double> ParseFiniteNumber(std::string_view text);
/// A whole number that fits an int.
std::optional<int> ParseInt(std::string_view text);
/// "true"/"1" or "false"/"0".
std::optional<bool> ParseSwitch(std::string_view text);
/// "#RRGGBB", "#RRGGBBAA", or the same without '#'.
std::optional<Color> ParseColorText(std::string_view text);
/// minCount to maxCount finite numbers of magnitude at most 1e9, separated by commas.
std::optional<std::vector<float>> ParseFloatList(std::string_view text, std::size_t minCount, std::size_t maxCount);
/// The shortest decimal text that reads back to `f` ("0.2", not "0.20000000298"); empty
/// for a value that is not finite.
std::string ShortestFloatText(float f);

}  // namespace qe
