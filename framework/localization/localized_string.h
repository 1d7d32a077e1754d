#pragma once
// Shows the text of a key on the UI text (or world text mesh) of its own object, and
// shows it again in the new language after every language change:
//
//   button.AddComponent<LocalizedString>().SetKey("BtnClose");            // a UIText on it
//   dot.AddComponent<LocalizedString>().SetType(TextComponentType::TextMesh).SetKey("AppName");
//
// The target is looked up when the component starts (before its first frame), so the
// text element may be added before or after this component.
#include <memory>

#include "framework/localization/localized_registry.h"
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "framework/localization/component_types.h"

namespace qe {
class TextMesh;
class UIText;
}  // namespace qe

namespace LumoraEngine::Localization {

class LocalizedString : public qe::ComponentOf<LocalizedString> {
 public:
  LocalizedString() = default;
  /// Copies the settings; the copy finds its own target when it starts.
  LocalizedString(const LocalizedString& other);
  ~LocalizedString() override;

  TextComponentType type = TextComponentType::Text;
  std::string key;
  qe::UIText* label = nullptr;       ///< the target when type is Text (found at start)
  qe::TextMesh* textMesh = nullptr;  ///< the target when type is TextMesh (found at start)

  LocalizedString& SetKey(std::string newKey) {
    key = std::move(newKey);
    return *this;
  }
  LocalizedString& SetType(TextComponentType newType) {
    type = newType;
    return *this;
  }

  /// Shows the current language on every registered component, in registration order.
  static void OnLanguageChanged();
  /// The class-wide registry in registration order; null before the first registration.
  /// Entries of destroyed components are null.
  static const std::vector<LocalizedString*>* LocalizedStrings() { return s_registry.List(); }

 protected:
  void Start() override;

 private:
  /// Puts the text of `key` in the current language on the target(s).
  void ApplyLanguage();

  static inline LocalizedRegistry<LocalizedString> s_registry;
  /// Lets the start-up wait tell whether this component still exists.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace LumoraEngine::Localization
