#include "app/host/localization_setup.h"

#include <optional>
#include <string>

#include "engine/store/active_store.h"
#include "framework/localization/flag.h"
#include "framework/localization/kova_localization.h"
#include "framework/localization/language.h"

namespace app {

namespace {
using nlohmann::json;
using namespace LumoraEngine::Localization;

const std::string& OneArgument(const std::vector<std::string>& a, const char* usage) {
  if (a.size() != 1) throw CommandError{std::string("usage: ") + usage};
  return a[0];
}
}  // namespace

void InstallLocalization(GameHost& host) {
  // As a flag button does: switch, then remember the choice under "userlanguage".
  // Letter case is ignored, as the language menu ignores it when it reads the choice.
  host.SetCommand("language", [](const std::vector<std::string>& a) -> json {
    const std::string& name = OneArgument(a, "language NAME");
    const std::optional<Language> language = ParseLanguage(name, true);
    if (!language) throw CommandError{"'" + name + "' is no language (English, French, ..., ChineseTW)"};
    if (!KovaLocalization::ChangeLanguage(*language))
      throw CommandError{"the localization layer has no table for " + ToString(*language)};
    qe::KvStore& store = qe::ActiveStore();
    store.SetString(Flag::kUserLanguageKey, ToString(*language));
    store.Save();  // as the flag button does: the choice survives a crash
    return nullptr;
  });
  host.SetCommand("text", [](const std::vector<std::string>& a) -> json {
    const std::string& key = OneArgument(a, "text KEY");
    const std::optional<std::string> value = KovaLocalization::GetValueOf(key);
    return {{"key", key}, {"value", value ? json(*value) : json(nullptr)}};
  });
  host.AddStateProvider([](json& s) { s["language"] = ToString(KovaLocalization::CurrentLanguage()); });
}

}  // namespace app
