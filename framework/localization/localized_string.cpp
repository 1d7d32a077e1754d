/*
 * Puts the text found under a key on a text component of the same object, along with the language
 * code that text rendering needs. Starting finds the target, queues a first refresh for when
 * localization is ready, and joins the shared registry. A language change later runs the same
 * refresh on the live entries.
 */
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

// The flag is cleared first, so a refresh still waiting for localization sees false and leaves
// this object alone.
LocalizedString::~LocalizedString() {
  *m_alive = false;
  // Registered components stay in the registry; a destroyed one leaves a null entry.
  s_registry.Remove(this);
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
  ApplyWhenLocalizationReady(m_alive, [this] { ApplyLanguage(); });
  s_registry.Add(this);
}

void LocalizedString::ApplyLanguage() {
  // A key without a value blanks the target instead of leaving the previous language's text on it.
  const std::string text = KovaLocalization::GetValueOf(key).value_or("");
  // The language also picks the regional forms of Han characters (Chinese, Japanese...).
  const std::string code = LanguageExtensions::Code(KovaLocalization::CurrentLanguage());
  // The target is chosen by pointer, not by type, so changing type after the start does not
  // redirect the text.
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
  s_registry.ForEachLive([](LocalizedString& c) { c.ApplyLanguage(); });
}

}  // namespace LumoraEngine::Localization
