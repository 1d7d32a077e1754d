#pragma once
// Chart of every easing type of the framework, for designers choosing a curve.
#include <string>

namespace lumora_ease {

/// Draws all 42 curves in a labelled grid and writes it as a PNG. Returns false (with
/// the reason in `error`) when the file cannot be written.
bool WritePlot(const std::string& path, std::string& error);

}  // namespace lumora_ease
