/*
 * Runs the settings window and carries its choices to the game, the store and the other windows.
 * Opening it sets InputTouch::BLOCK_INPUT and UIHide clears it, so an action that leads elsewhere
 * calls UIHide first and then starts its own work. Home needs a longer block than that flag gives,
 * so it sets the static s_boardHidden, which the OnCreateGame handler clears.
 */
#include "game/flow/setting_manager.h"

#include "engine/core/game_object.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/url_opener.h"
#include "engine/store/active_store.h"
#include "engine/ui/ui_image.h"
#include "game/flow/flow_links.h"
#include "game/flow/intro_ui_manager.h"
#include "game/flow/trans_manager.h"
#include "game/flow/window_anime_manager.h"
#include "game/gameplay/color_manager.h"
#include "game/gameplay/game_events.h"
#include "game/gameplay/game_links.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/input_touch.h"
#include "services/app_settings.h"
#include "services/game_keys.h"
#include "services/rate_us_manger.h"
#include "services/share_manager.h"

namespace Tamarow::Plus {

using Quennel2_Velloran::ColorManager;
using Quennel2_Velloran::FlowLinks;
using Quennel2_Velloran::GameEvents;
using Quennel2_Velloran::GameLinks;
using Quennel2_Velloran::GameManager;
using Quennel2_Velloran::InputTouch;
using Quennel2_Velloran::IntroMenu;
using Quennel2_Velloran::WindowAnimeManager;

void SettingManager::Awake() {
  Instance = this;
  // Static, so a value left by an earlier manager would otherwise carry over.
  s_boardHidden = false;
  FlowLinks::OpenSettings = [] { if (Instance) Instance->UIShow(); };
  // The level built after Home (the play button, or the next level) gives the board back.
  GameEvents::OnCreateGame.Subscribe(
      [](int) {
        // A level built while the intro menu is still up must not free the board, since taps on
        // the menu would reach it.
        const bool menuShown = IntroMenu::instance && IntroMenu::instance->gameObject().activeInHierarchy();
        if (!s_boardHidden || menuShown) return;
        s_boardHidden = false;
      },
      this);
}

void SettingManager::OnDestroy() {
  GameEvents::OnCreateGame.UnsubscribeOwner(this);
  // If a newer manager has taken over Instance, its link and board state must survive this one's
  // end.
  if (Instance != this) return;
  Instance = nullptr;
  s_boardHidden = false;
  FlowLinks::OpenSettings = {};
}

void SettingManager::UIShow() {
  if (UI) UI->SetActive(true);
  InputTouch::BLOCK_INPUT = true;
  // Read again at each opening, so the button shows the saved mode; with nothing saved it counts
  // as off.
  isBlackMode = qe::ActiveStore().GetInt(GameKeys::Black, 0) != 0;
  ColourModeButton();
  if (auto* a = gameObject().GetComponent<WindowAnimeManager>()) a->ShowWindowAnime();
}

void SettingManager::UIHide() {
  // After Home the board stays blocked by the gate's own "home" reason.
  InputTouch::BLOCK_INPUT = false;
  if (UI) UI->SetActive(false);
}

void SettingManager::Close() {
  // Without a WindowAnimeManager there is no slide to wait for, so the window hides at once.
  if (auto* a = gameObject().GetComponent<WindowAnimeManager>()) {
    a->HideWindowAnime();
  } else {
    UIHide();
  }
}

bool SettingManager::isShown() const { return UI && UI->activeSelf(); }

void SettingManager::Replay() {
  UIHide();
  if (GameManager::instance) GameManager::instance->Animation_Camera_Game_Over();
}

void SettingManager::Home() {
  UIHide();
  // With no menu to cover the board, s_boardHidden stays false and the board remains playable.
  if (!IntroMenu::instance) return;
  IntroMenu::instance->PlayAnimationGameToIntro({});
  s_boardHidden = true;
}

void SettingManager::SetBlockMode() {
  const bool old = isBlackMode;
  UIHide();
  isBlackMode = !old;
  // GameManager gets the new mode before its camera animation starts below.
  if (GameManager::instance) GameManager::instance->isBlackMode = isBlackMode;
  qe::KvStore& store = qe::ActiveStore();
  store.SetInt(GameKeys::Black, isBlackMode ? 1 : 0);
  store.Save();  // a choice of the player's survives a crash
  if (GameManager::instance) GameManager::instance->Animation_Camera_Blcak();
  ColourModeButton();
}

void SettingManager::ColourModeButton() {
  if (!blackBtn) return;
  auto* img = blackBtn->GetComponent<qe::UIImage>();
  if (!img) return;
  // The off colour comes from ColorManager when there is one, else from a fixed dark tone.
  const qe::Color off = ColorManager::instance ? ColorManager::instance->BlackMode : qe::Color::Hex(0x2E3452);
  img->color = isBlackMode ? eyecolor : off;
}

void SettingManager::OpenTrans() {
  // Hide before showing: TransManager::UIShow sets BLOCK_INPUT, and a later UIHide here would
  // clear it with the language window open.
  UIHide();
  if (TransManager::instance) TransManager::instance->UIShow();
}

void SettingManager::OpenRate() {
  UIHide();
  if (RateUsManger::instance) RateUsManger::instance->RateUIShow();
}

void SettingManager::invite() {
  // Unlike the actions above, inviting leaves the settings window open, as do the page links
  // below.
  GameLinks::Call(GameLinks::DataUpload, "Share");
  if (ShareManager::instance) ShareManager::instance->ShareString();
}

void SettingManager::More() { qe::Platform::Urls().OpenUrl(moreAddress); }
void SettingManager::Facebook() { qe::Platform::Urls().OpenUrl(facebookAddress); }
void SettingManager::Twitter() { qe::Platform::Urls().OpenUrl(twitterAddress); }
void SettingManager::Tiktok() { qe::Platform::Urls().OpenUrl(tiktokAddress); }

}  // namespace Tamarow::Plus
