// The list of native language names (language_names.json) on any bytes: only known
// languages with a text are kept, and nothing crashes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "framework/localization/language_names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (qe::SetLogToStderr(false), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto& [language, name] : LumoraEngine::Localization::ParseLanguageNames(text, "fuzz input"))
    if (!LumoraEngine::Localization::ParseLanguage(LumoraEngine::Localization::ToString(language))) std::abort();
  return 0;
}
