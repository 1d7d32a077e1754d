/*
 * Maps a language tag to the Han forms to use, by its primary subtag and, for Chinese, by a script
 * or region subtag, after lowering case and turning underscores into hyphens.
 */
#include "engine/text/font_library.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace qe {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::replace(out.begin(), out.end(), '_', '-');
  return out;
}

}  // namespace

HanVariant HanVariantFromLanguage(std::string_view language) {
  const std::string tag = Lower(language);
  const auto startsWith = [&](std::string_view prefix) {
    // The prefix has to fill a whole subtag, so "kok" does not count as Korean.
    return tag.size() >= prefix.size() && tag.compare(0, prefix.size(), prefix) == 0 &&
           (tag.size() == prefix.size() || tag[prefix.size()] == '-');
  };
  if (startsWith("ja")) return HanVariant::Japanese;
  if (startsWith("ko")) return HanVariant::Korean;
  if (startsWith("zh")) {
    // Found anywhere in the tag: "zh_Hant_SG" arrives here as "zh-hant-sg" and matches "-hant".
    for (std::string_view traditional : {"-hant", "-tw", "-hk", "-mo"}) {
      if (tag.find(traditional) != std::string::npos) return HanVariant::TraditionalChinese;
    }
    return HanVariant::SimplifiedChinese;
  }
  return HanVariant::Auto;
}

}  // namespace qe
