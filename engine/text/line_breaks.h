#pragma once
// Where a line may wrap: the Unicode line-breaking rules through ICU's line break
// iterator, which also finds word ends in scripts written without spaces (Thai through
// its dictionary, Han and Kana between characters with the closing-punctuation rules).
#include <string_view>
#include <vector>

namespace qe {

/// One flag per position 0..text.size(): true where a wrapped line may start. Position 0
/// and text.size() are never flagged; a break after a space falls after the space.
/// `language` is a language tag ("th", "ja", "zh-Hant"); empty or unknown uses the root rules.
std::vector<bool> LineBreakOpportunities(std::u32string_view text, std::string_view language);

}  // namespace qe
