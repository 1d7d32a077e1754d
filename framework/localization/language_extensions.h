#pragma once
// Operations on Language: its locale and its language code.
#include <string>

#include "framework/localization/language.h"
#include "framework/localization/locale.h"

namespace LumoraEngine::Localization {

struct LanguageExtensions {
  /// The locale named like the enumerator of `language`; null when none is (a locale
  /// renamed at run time).
  static Locale* ToLocale(Language language);
  /// The locale's language code ("en", "in", "zh-tw"); empty when there is no locale.
  static std::string Code(Language language);
};

}  // namespace LumoraEngine::Localization
