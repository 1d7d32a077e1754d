#pragma once
// A typed string key. Where a text is expected it becomes the translation of its key in
// the language current at that moment:
//
//   std::string close = R3::strings::BtnClose;                 // "Fermer" in French
//   std::string level = R3::strings::TxtLevelNum.Format(12);   // "Niveau 12"
#include <optional>
#include <string>
#include <vector>

#include "framework/core/composite_format.h"

namespace LumoraEngine::Localization {

class KovaString {
 public:
  explicit KovaString(std::string key) : m_key(std::move(key)) {}

  const std::string& key() const { return m_key; }

  /// The translation used as a composite format; nothing when missing or empty.
  std::optional<std::string> Format(const std::vector<Utils::FormatArg>& args) const;
  template <typename... Args>
  std::optional<std::string> Format(const Args&... args) const {
    return Format(std::vector<Utils::FormatArg>{Utils::MakeFormatArg(args)...});
  }

  /// The translation in the current language, or nothing.
  std::optional<std::string> Value() const;
  /// The translation in the current language; empty when the key has none.
  operator std::string() const { return Value().value_or(std::string()); }
  std::string ToString() const { return *this; }

 private:
  std::string m_key;
};

}  // namespace LumoraEngine::Localization
