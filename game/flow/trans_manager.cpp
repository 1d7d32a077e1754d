/*
 * Chooses the language at launch, applies later choices and marks the current one in the list.
 * Both routes go through Changelanguage, which switches KovaLocalization and saves the name; the
 * language-changed event then recolours the rows through MarkCurrent. The names of the row objects
 * under TransList tie this together: they decide which languages are on offer at launch and which
 * row is marked.
 */
#include "game/flow/trans_manager.h"

#include "engine/core/log.h"
#include "engine/core/game_object.h"
#include "engine/platform/device_info.h"
#include "engine/platform/platform_services.h"
#include "engine/store/active_store.h"
#include "engine/ui/ui_image.h"
#include "framework/localization/kova_localization.h"
#include "framework/localization/language.h"
#include "game/flow/flow_links.h"
#include "game/flow/setting_manager.h"
#include "game/flow/window_anime_manager.h"
#include "game/flow/window_content.h"
#include "game/gameplay/input_touch.h"
#include "services/game_keys.h"
#include "services/launch_language.h"

namespace Tamarow::Plus {

using LumoraEngine::Localization::KovaLocalization;
using Quennel2_Velloran::FlowLinks;
using Quennel2_Velloran::InputTouch;
using Quennel2_Velloran::WindowAnimeManager;

void TransManager::Awake() {
  instance = this;
  FlowLinks::OpenLanguage = [] { if (instance) instance->UIShow(); };
  KovaLocalization::onLanguageChanged.Subscribe([this] { MarkCurrent(); }, this);
}

void TransManager::OnDestroy() {
  KovaLocalization::onLanguageChanged.UnsubscribeOwner(this);
  // The instance and the link are cleared only by the manager that still owns them.
  if (instance != this) return;
  instance = nullptr;
  FlowLinks::OpenLanguage = {};
}

void TransManager::OnEnable() {
  // OnEnable runs again whenever the object is re-enabled; the launch choice must not then
  // override what the player has picked since.
  if (m_launchDone) return;
  m_launchDone = true;
  const std::string stored = qe::ActiveStore().GetString(GameKeys::UserLanguage, GameKeys::UserLanguageNone);
  qe::LogInfo("userlanguage{0}", stored);
  // The callback accepts a name only if the list has a row for it; with no TransList it refuses
  // them all.
  const std::string chosen = LaunchLanguage(stored, qe::Platform::Device().Language(), [this](std::string_view name) {
    return TransList && TransList->transform().Find(name) != nullptr;
  });
  // This also saves the name, so a language picked at first launch is read back as the stored one
  // next time.
  Changelanguage(chosen);
  // Marks the row even if Changelanguage returned early on a name it could not parse.
  MarkCurrent();
}

void TransManager::UIShow() {
  InputTouch::BLOCK_INPUT = true;
  if (TransUI) TransUI->SetActive(true);
  MarkCurrent();
  if (auto* a = gameObject().GetComponent<WindowAnimeManager>()) a->ShowWindowAnime();
}

void TransManager::UIHide() {
  if (TransUI) TransUI->SetActive(false);
  // Opened from the intro menu after Home, the gate's "home" reason keeps the board blocked.
  InputTouch::BLOCK_INPUT = false;
}

void TransManager::Close() {
  if (auto* a = gameObject().GetComponent<WindowAnimeManager>()) {
    a->HideWindowAnime();
  } else {
    UIHide();
  }
}

bool TransManager::isShown() const { return TransUI && TransUI->activeSelf(); }

void TransManager::Changelanguage(const std::string& name) {
  // Parsed before anything changes, so an unknown name leaves both the language and the saved
  // choice as they were.
  const auto language = LumoraEngine::Localization::ParseLanguage(name, true);
  if (!language) {
    qe::LogError("changelanguage: '{}' is no language", name);
    return;
  }
  KovaLocalization::ChangeLanguage(*language);
  qe::KvStore& store = qe::ActiveStore();
  store.SetString(GameKeys::UserLanguage, name);
  store.Save();  // the language the game speaks survives a crash
  qe::LogInfo("changelanguage{0}", name);
}

void TransManager::MarkCurrent() {
  if (!TransList) return;
  // A row is marked only if its object name equals ToString's result exactly; if none does, all
  // rows keep the plain colour.
  const std::string current = LumoraEngine::Localization::ToString(KovaLocalization::CurrentLanguage());
  for (qe::Transform* entry : TransList->transform().children())
    if (auto* img = entry->gameObject().GetComponent<qe::UIImage>())
      img->color = entry->gameObject().name() == current ? Quennel2_Velloran::WindowContent::kRowChosen
                                                          : Quennel2_Velloran::WindowContent::kRow;
}

}  // namespace Tamarow::Plus
