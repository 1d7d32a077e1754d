#pragma once
// A language's name and code (with an empty country), and the fixed table of the 34
// locales, one per Language and named like it.
#include <string>
#include <string_view>
#include <vector>

namespace LumoraEngine::Localization {

class Locale {
 public:
  Locale(std::string name, std::string language, std::string country);

  const std::string& Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  const std::string& LanguageCode() const { return m_languageCode; }
  void SetLanguageCode(std::string code) { m_languageCode = std::move(code); }
  const std::string& Country() const { return m_country; }
  void SetCountry(std::string country) { m_country = std::move(country); }

  /// Name + " : " + LanguageCode + " : " + Country.
  std::string Informations() const;
  std::string ToString() const { return m_name; }

  /// Every static locale below, in declaration order; a new list on every call.
  static std::vector<Locale*> AllLocales();
  /// The first of AllLocales whose Name is exactly `name` (case-sensitive), or null.
  static Locale* WithName(std::string_view name);

  // Declaration order is the order of AllLocales: by code up to Chinese, then Arabic
  // and ChineseTW.
  static Locale Bengali;
  static Locale Bosnian;
  static Locale Catalan;
  static Locale Czech;
  static Locale Welsh;
  static Locale Danish;
  static Locale German;
  static Locale English;
  static Locale Spanish;
  static Locale Finnish;
  static Locale French;
  static Locale Hindi;
  static Locale Croatian;
  static Locale Hungarian;
  static Locale Indonesian;
  static Locale Italian;
  static Locale Japanese;
  static Locale Korean;
  static Locale Dutch;
  static Locale Polish;
  static Locale Portuguese;
  static Locale Russian;
  static Locale Slovak;
  static Locale Albanian;
  static Locale Serbian;
  static Locale Swedish;
  static Locale Swahili;
  static Locale Tamil;
  static Locale Thai;
  static Locale Turkish;
  static Locale Vietnamese;
  static Locale Chinese;
  static Locale Arabic;
  static Locale ChineseTW;

 private:
  std::string m_name;
  std::string m_languageCode;
  std::string m_country;
};

}  // namespace LumoraEngine::Localization
