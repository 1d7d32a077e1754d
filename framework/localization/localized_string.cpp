#include "framework/localization/localized_string.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/graphics/text_mesh.h"
#include "engine/text/font_library.h"
#include "engine/ui/ui_text.h"
#include "framework/core/debugger.h"
#include "framework/core/lumora.h"
#include "framework/localization/kova_localization.h"
#include "framework/localization/language_extensions.h"

namespace LumoraEngine::Localization {

LocalizedString::LocalizedString(const LocalizedString& other)
    : ComponentOf(other), type(other.type), key(other.key) {}

LocalizedString::~LocalizedString() {
  *m_alive = false;
  // Registered components stay in the registry; a destroyed one leaves a null entry.
  if (s_registry) std::replace(s_registry->begin(), s_registry->end(), this, static_cast<LocalizedString*>(nullptr));
}

void LocalizedString::Start() {
  qe::GameObject& obj = gameObject();
  if (type == TextComponentType::TextMesh) {
    textMesh = obj.GetComponent<qe::TextMesh>();
  } else {
    label = obj.GetComponent<qe::UIText>();
  }
  if (!label && !textMesh) {
    Debugger::LogError(type == TextComponentType::TextMesh
                           ? "LocalizedString: there is no TextMesh component attached to this object"
                           : "LocalizedString: there is no UI Text component attached to this object",
                       obj);
    return;
  }
  if (KovaLocalization::LoadIfNotInScene()) {
    std::weak_ptr<bool> alive = m_alive;
    Lumora::When([] { return KovaLocalization::IsInitialized(); },
                 [this, alive] {
                   if (const auto a = alive.lock(); a && *a) ApplyLanguage();
                 });
  }
  if (!s_registry) s_registry = std::make_unique<std::vector<LocalizedString*>>();
  if (std::find(s_registry->begin(), s_registry->end(), this) == s_registry->end()) s_registry->push_back(this);
}

void LocalizedString::ApplyLanguage() {
  const std::string text = KovaLocalization::GetValueOf(key).value_or("");
  // The language also picks the regional forms of Han characters (Chinese, Japanese...).
  const std::string code = LanguageExtensions::Code(KovaLocalization::CurrentLanguage());
  if (label) {
    label->text = text;
    label->hanVariant = qe::HanVariantFromLanguage(code);
  }
  if (textMesh) {
    textMesh->text = text;
    textMesh->language = code;
  }
}

void LocalizedString::OnLanguageChanged() {
  if (!s_registry) return;
  // Index loop: a refresh may start components that register themselves.
  for (std::size_t i = 0; i < s_registry->size(); ++i) {
    LocalizedString* c = (*s_registry)[i];
    if (!c || c->pendingDestroy() || c->gameObject().pendingDestroy()) continue;
    c->ApplyLanguage();
  }
}

}  // namespace LumoraEngine::Localization
