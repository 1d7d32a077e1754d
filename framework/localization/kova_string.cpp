/*
 * Holds only the key and asks KovaLocalization on every call, so the same object gives new text
 * after a language change.
 */
#include "framework/localization/kova_string.h"

#include "framework/localization/kova_localization.h"

namespace LumoraEngine::Localization {

std::optional<std::string> KovaString::Format(const std::vector<Utils::FormatArg>& args) const {
  return KovaLocalization::GetFormatedValueOf(m_key, args);
}

std::optional<std::string> KovaString::Value() const { return KovaLocalization::GetValueOf(m_key); }

}  // namespace LumoraEngine::Localization
