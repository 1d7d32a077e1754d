#pragma once
// A language button: sits on an object with a qe::Button, named after the Language it
// selects ("French"). A click switches the localization layer to that language, stores
// the object's name as the player's choice ("userlanguage") and, when set, loads the
// next scene.
//
//   qe::Button& entry = qe::CreateButton("French", list, place, "Français", ...);
//   entry.gameObject().AddComponent<Flag>().SetLanguage(Language::French);
#include <memory>

#include "engine/core/component.h"
#include "framework/localization/language.h"

namespace qe {
class Button;
}

namespace LumoraEngine::Localization {

class Flag : public qe::ComponentOf<Flag> {
 public:
  Flag() = default;
  /// Copies the settings; the copy listens to its own object's button.
  Flag(const Flag& other);
  ~Flag() override;

  /// Loads the manager's next scene after a click.
  bool loadNextLevel = false;

  Language GetLanguage() const { return language; }
  Flag& SetLanguage(Language newLanguage) {
    language = newLanguage;
    return *this;
  }

  /// The store key of the player's chosen language (an app key).
  static constexpr const char* kUserLanguageKey = "userlanguage";

 protected:
  void OnEnable() override;
  void Start() override;
  void OnCloned(const qe::CloneMap& map) override;

 private:
  /// Subscribes to the object's button; false when it has none yet.
  bool Listen();
  void OnClick();

  Language language = Language::English;
  qe::Button* m_button = nullptr;        ///< the button listened to
  const void* m_handlerOwner = nullptr;  ///< owner tag of that subscription
  bool m_triedToListen = false;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace LumoraEngine::Localization
