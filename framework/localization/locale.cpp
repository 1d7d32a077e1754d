/*
 * Defines the fixed locale objects and finds them by name. AllLocales lists pointers to these
 * objects and WithName scans that list, so a change made through a returned pointer is seen by
 * every later user, and SetName changes what WithName can find.
 */
#include "framework/localization/locale.h"

namespace LumoraEngine::Localization {

Locale::Locale(std::string name, std::string language, std::string country)
    : m_name(std::move(name)), m_languageCode(std::move(language)), m_country(std::move(country)) {}

std::string Locale::Informations() const { return m_name + " : " + m_languageCode + " : " + m_country; }

// These are built during static initialization. Initializers of static objects in other source
// files must not use them, since C++ leaves the order between files open.
Locale Locale::Bengali{"Bengali", "bn", ""};
Locale Locale::Bosnian{"Bosnian", "bs", ""};
Locale Locale::Catalan{"Catalan", "ca", ""};
Locale Locale::Czech{"Czech", "cs", ""};
Locale Locale::Welsh{"Welsh", "cy", ""};
Locale Locale::Danish{"Danish", "da", ""};
Locale Locale::German{"German", "de", ""};
Locale Locale::English{"English", "en", ""};
Locale Locale::Spanish{"Spanish", "es", ""};
Locale Locale::Finnish{"Finnish", "fi", ""};
Locale Locale::French{"French", "fr", ""};
Locale Locale::Hindi{"Hindi", "hi", ""};
Locale Locale::Croatian{"Croatian", "hr", ""};
Locale Locale::Hungarian{"Hungarian", "hu", ""};
// Code that compares language codes must expect "in" for Indonesian here, not the "id" of current
// ISO 639-1.
Locale Locale::Indonesian{"Indonesian", "in", ""};
Locale Locale::Italian{"Italian", "it", ""};
Locale Locale::Japanese{"Japanese", "ja", ""};
Locale Locale::Korean{"Korean", "ko", ""};
Locale Locale::Dutch{"Dutch", "nl", ""};
Locale Locale::Polish{"Polish", "pl", ""};
Locale Locale::Portuguese{"Portuguese", "pt", ""};
Locale Locale::Russian{"Russian", "ru", ""};
Locale Locale::Slovak{"Slovak", "sk", ""};
Locale Locale::Albanian{"Albanian", "sq", ""};
Locale Locale::Serbian{"Serbian", "sr", ""};
Locale Locale::Swedish{"Swedish", "sv", ""};
Locale Locale::Swahili{"Swahili", "sw", ""};
Locale Locale::Tamil{"Tamil", "ta", ""};
Locale Locale::Thai{"Thai", "th", ""};
Locale Locale::Turkish{"Turkish", "tr", ""};
Locale Locale::Vietnamese{"Vietnamese", "vi", ""};
Locale Locale::Chinese{"Chinese", "zh", ""};
Locale Locale::Arabic{"Arabic", "ar", ""};
Locale Locale::ChineseTW{"ChineseTW", "zh-tw", ""};

// A new locale needs its declaration, its definition and an entry here; without the entry WithName
// cannot find it. The pointers stay usable after the vector is gone, because they address static
// objects.
std::vector<Locale*> Locale::AllLocales() {
  return {&Bengali,   &Bosnian, &Catalan,    &Czech,   &Welsh,   &Danish,     &German,     &English,   &Spanish,
          &Finnish,   &French,  &Hindi,      &Croatian, &Hungarian, &Indonesian, &Italian,  &Japanese,  &Korean,
          &Dutch,     &Polish,  &Portuguese, &Russian, &Slovak,  &Albanian,   &Serbian,    &Swedish,   &Swahili,
          &Tamil,     &Thai,    &Turkish,    &Vietnamese, &Chinese, &Arabic,  &ChineseTW};
}

// Builds the whole list for each search, so keep the result when it is needed repeatedly.
Locale* Locale::WithName(std::string_view name) {
  for (Locale* locale : AllLocales())
    if (locale->Name() == name) return locale;
  return nullptr;
}

}  // namespace LumoraEngine::Localization
