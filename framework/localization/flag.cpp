#include "framework/localization/flag.h"

#include "engine/core/game_object.h"
#include "engine/store/active_store.h"
#include "engine/ui/button.h"
#include "framework/core/debugger.h"
#include "framework/localization/kova_localization.h"

namespace LumoraEngine::Localization {

Flag::Flag(const Flag& other)
    : ComponentOf(other),
      loadNextLevel(other.loadNextLevel),
      language(other.language),
      m_button(other.m_button),
      m_handlerOwner(other.m_handlerOwner) {}

Flag::~Flag() { *m_alive = false; }

void Flag::OnCloned(const qe::CloneMap& map) {
  // A copied button carries the original's handlers; the copy answers for itself.
  if (m_button) {
    qe::Button* copied = map.Map(m_button);
    if (copied != m_button) copied->onClick.UnsubscribeOwner(m_handlerOwner);
  }
  m_button = nullptr;
  m_handlerOwner = nullptr;
  m_triedToListen = false;
}

void Flag::OnEnable() {
  // Once, at the first enabling; a button added after this component is found at Start.
  if (m_triedToListen) return;
  m_triedToListen = true;
  Listen();
}

void Flag::Start() {
  if (m_button) return;
  if (!Listen()) Debugger::LogError("Flag: there is no Button on this object, so the language cannot be chosen", gameObject());
}

bool Flag::Listen() {
  qe::Button* button = gameObject().GetComponent<qe::Button>();
  if (!button) return false;
  std::weak_ptr<bool> alive = m_alive;
  button->onClick.Subscribe(
      [this, alive] {
        if (const auto a = alive.lock(); a && *a) OnClick();
      },
      this);
  m_button = button;
  m_handlerOwner = this;
  return true;
}

void Flag::OnClick() {
  KovaLocalization::ChangeLanguage(language);
  qe::KvStore& store = qe::ActiveStore();
  store.SetString(kUserLanguageKey, gameObject().name());
  store.Save();  // the player's choice survives a crash
  if (loadNextLevel) KovaLocalization::LoadNextLevel();
}

}  // namespace LumoraEngine::Localization
