#pragma once
// The flat drawings of the 34 language flags: a national flag where one nation stands
// for the language, a badge with the language's own name where none does.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/image.h"
#include "tools/flags/flag_canvas.h"

namespace flags {

/// Draws `text` (white glyphs with alpha) at `pixelSize` for the language tag `language`.
using TextPainter = std::function<std::shared_ptr<const qe::Image>(const std::string& text, int pixelSize,
                                                                   const std::string& language)>;

/// Draws the flag of `language` (a Language enumerator name) onto `c`. False when the
/// name is no language.
bool DrawFlag(const std::string& language, const std::string& nativeName, const std::string& languageTag,
              FlagCanvas& c, const TextPainter& text);

/// A rounded badge of `background` with `label` centred in white, shrunk until it fits.
void DrawBadge(FlagCanvas& c, Rgb background, const std::string& label, const std::string& languageTag,
               const TextPainter& text);

}  // namespace flags
