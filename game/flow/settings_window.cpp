/*
 * Fills an existing window shell with the settings buttons and attaches the SettingManager that
 * answers them. Each button is created, then wired to one member function of that manager; the
 * shell's own close button is redirected to it as well. The manager's fields are set here while
 * the root is inactive, so they are ready when it wakes.
 */
#include "game/flow/settings_window.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/flow/setting_manager.h"
#include "game/flow/window_content.h"
#include "services/app_settings.h"

namespace Tamarow::Quennel2_Velloran {

namespace {
using namespace WindowContent;
using Plus::SettingManager;
}  // namespace

// The root must already contain MainUI/Window, since everything is placed on that panel and Panel
// returns null without it.
Plus::SettingManager& BuildSettingsWindow(qe::GameObject& root) {
  qe::GameObject& panel = *Panel(root);
  SetPanelHeight(root, 1160);
  auto& m = root.AddComponent<SettingManager>();
  m.UI = root.transform().Find("MainUI") ? &root.transform().Find("MainUI")->gameObject() : nullptr;
  m.moreAddress = Plus::AppSettings::MoreGamesAddress;
  m.facebookAddress = Plus::AppSettings::FacebookAddress;
  m.twitterAddress = Plus::AppSettings::TwitterAddress;
  m.tiktokAddress = Plus::AppSettings::TiktokAddress;

  // Subscribes one manager method to a button and returns the button's object. The action is
  // captured by value because the parameter ends with this call, while the handler runs much
  // later.
  auto wire = [&m](qe::Button& b, void (SettingManager::*action)()) {
    b.onClick.Subscribe([&m, action] { (m.*action)(); });
    return &b.gameObject();
  };
  // The three game actions, large and round.
  wire(IconButton("BtnReplay", panel, {0.5f, 1}, {-230, -290}, 160, Icon::Replay, kButton), &SettingManager::Replay);
  wire(IconButton("BtnHome", panel, {0.5f, 1}, {0, -290}, 160, Icon::Home, kButton), &SettingManager::Home);
  // The only button whose object is kept: ColourModeButton recolours its image whenever the mode
  // changes.
  m.blackBtn = wire(IconButton("BtnBlack", panel, {0.5f, 1}, {230, -290}, 160, Icon::Eye, kButton),
                    &SettingManager::SetBlockMode);
  // The eye is drawn in ink: the button's colour (the mode's) may be pale.
  if (qe::Transform* eye = m.blackBtn->transform().Find("Icon"))
    if (auto* img = eye->gameObject().GetComponent<qe::UIImage>()) img->color = kInk;
  // Options and outside links with their names.
  const qe::Vec2 wide{760, 112};
  // The four wide rows sit 130 apart, from -470 to -860. At 112 high that leaves a gap of 18
  // between neighbours.
  wire(LabelButton("BtnLanguage", panel, {0, -470}, wide, Icon::Language, "TxtLanguage", "Language", kButton),
       &SettingManager::OpenTrans);
  wire(LabelButton("BtnRate", panel, {0, -600}, wide, Icon::Rate, "TxtRateUs", "Rate us", kButton),
       &SettingManager::OpenRate);
  wire(LabelButton("BtnInvite", panel, {0, -730}, wide, Icon::Share, "TxtInvite", "Invite friends", kGreen),
       &SettingManager::invite);
  wire(LabelButton("BtnMore", panel, {0, -860}, wide, Icon::MoreGames, "TxtMoregame", "More games", kButton),
       &SettingManager::More);
  wire(IconButton("BtnFacebook", panel, {0.5f, 1}, {-180, -1020}, 112, Icon::Facebook, kButton), &SettingManager::Facebook);
  wire(IconButton("BtnTwitter", panel, {0.5f, 1}, {0, -1020}, 112, Icon::Social, kButton), &SettingManager::Twitter);
  wire(IconButton("BtnTiktok", panel, {0.5f, 1}, {180, -1020}, 112, Icon::Note, kButton), &SettingManager::Tiktok);

  if (qe::Transform* close = panel.transform().Find("BtnCloseSetting"))
    if (auto* b = close->gameObject().GetComponent<qe::Button>()) {
      // Earlier handlers are dropped so that a tap runs Close alone and the window is not hidden
      // by two routes at once.
      b->onClick.Clear();
      b->onClick.Subscribe([&m] { m.Close(); });
    }
  return m;
}

}  // namespace Tamarow::Quennel2_Velloran
