#include "game/flow/flow_scene.h"

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/flow/banner_clearance.h"
#include "game/flow/back_button_flow.h"
#include "game/flow/game_ui_manager.h"
#include "framework/localization/localized_string.h"
#include "game/flow/icons.h"
#include "game/flow/intro_ui_manager.h"
#include "game/flow/level_label.h"
#include "game/flow/rate_window_scene.h"
#include "game/flow/service_windows.h"
#include "game/flow/services_scene.h"
#include "game/flow/unlock_manager.h"
#include "game/flow/window_anime_manager.h"
#include "game/flow/window_parts.h"
#include "game/gameplay/random_color.h"
#include "game/gameplay/input_touch.h"
#include "services/app_settings.h"
#include "services/canvas_fit.h"
#include "services/data_manager.h"
#include "services/share_manager.h"

namespace Tamarow::Quennel2_Velloran {

namespace {

using qe::Color;
using qe::UIPlacement;
using qe::Vec2;

using namespace Palette;

WindowShell* Shell(qe::Engine& e, qe::GameObject& canvas, const char* name, const char* title, const char* closeName,
                   const char* titleKey, Icon icon = Icon::Settings) {
  WindowParts w = Window(canvas, name, title, 760, titleKey, icon);
  (void)e;
  auto& shell = w.root->AddComponent<WindowShell>();
  CloseButton(closeName, *w.panel).onClick.Subscribe([&shell] { shell.UIHide(); });
  return &shell;
}

}  // namespace

FlowWindows BuildFlow(qe::Engine& e) {
  auto& services = e.CreateGameObject("Services");
  services.AddComponent<Plus::DataManager>();
  services.AddComponent<BackButtonFlow>();

  // ---- Game canvas: the button column and the play (resume) button.
  auto& game = Canvas(e, "GameCanvas", 0);
  auto& gui = game.AddComponent<GameUIManager>();
  auto& column = qe::CreateUIObject("BtnsUI", game, UIPlacement::At({1, 1}, {-40, -150}, {130, 400}));
  auto columnButton = [&](const char* name, int slot, Icon icon, Color back) -> qe::Button& {
    return IconButton(name, column, UIPlacement::At({0.5f, 1}, {0, -65.f - 130.f * slot}, {116, 116}), icon, back);
  };
  qe::Button& setting = columnButton("SettingBtn", 0, Icon::Settings, kButton);
  qe::Button& mission = columnButton("MissionBtn", 1, Icon::Missions, kButton);
  qe::Button& lock = columnButton("LockBtn", 2, Icon::Lock, kAccent);
  gui.BtnsUI = &column;
  gui.LockBtn = &lock.gameObject();
  // No game button's tap is also a shot. A button that opens a window is covered by the
  // block the window sets; marking its tap as well would leave the mark standing while
  // the board is blocked, and the first tap after the window closes would be lost.
  auto opens = [&gui](void (GameUIManager::*open)()) {
    return [&gui, open] {
      (gui.*open)();
      if (!InputTouch::BLOCK_INPUT) gui.ISBtn();
    };
  };
  setting.onClick.Subscribe(opens(&GameUIManager::ShowSettingUI));
  mission.onClick.Subscribe(opens(&GameUIManager::ShowMissionUI));
  lock.onClick.Subscribe(opens(&GameUIManager::ShowUnlockUI));
  lock.gameObject().SetActive(false);
  // Bottom left, above the banner and the promotion strip: the one corner that neither
  // queue, the fans nor the button column use.
  qe::GameObject& aboveBanner = CreateAboveBanner(game);
  qe::UIText& levelLabel =
      qe::CreateText("GameLevelText", aboveBanner, UIPlacement::At({0, 0}, {40, BannerClearance::kLabelRowY}, {400, 80}),
                     "", 56, Color(1, 1, 1, 0.5f), qe::TextAnchor::MiddleLeft);
  game.AddComponent<LevelLabel>().label = &levelLabel;
  gui.SetBtns();
  BuildServices(services, game);

  // ---- Intro menu.
  auto& introCanvas = Canvas(e, "IntroCanvas", 10);
  introCanvas.SetActive(false);  // its manager wakes once every field is set, as from a scene file
  auto& intro = introCanvas.AddComponent<IntroUIManager>();
  (void)intro;
  auto& menu = qe::CreateImage("IntroMenu", introCanvas, UIPlacement::Stretch(), kMenuBack).gameObject();
  auto& introMenu = menu.AddComponent<IntroMenu>();
  introMenu.UI = &menu;
  Localize(qe::CreateText("Title", menu, UIPlacement::At({0.5f, 1}, {0, -330}, {1000, 170}), "Quennel", 150,
                          Color::White()),
           "AppName");
  Localize(qe::CreateText("Subtitle", menu, UIPlacement::At({0.5f, 1}, {0, -480}, {960, 90}), "Dots & Rings", 54,
                          Color(1, 1, 1, 0.6f)),
           "AppNameSub");
  qe::UIText& level = qe::CreateText("LevelText", menu, UIPlacement::At({0.5f, 1}, {0, -590}, {800, 110}), "Lv 1", 80,
                                     Color(1, 1, 1, 0.85f));
  // The turning decoration around the play button: a ring of coloured dots.
  auto& deco = qe::CreateUIObject("IntroDecoration", menu, UIPlacement::At({0.5f, 0.5f}, {0, -20}, {10, 10}));
  const Color dots[] = {Color::Hex(0xFF6B6B), Color::Hex(0xFFA94D), Color::Hex(0xFFD43B), Color::Hex(0x8CE99A),
                        Color::Hex(0x38D9A9), Color::Hex(0x4DABF7), Color::Hex(0x9775FA), Color::Hex(0xF783AC)};
  for (int i = 0; i < 16; ++i) {
    const float a = static_cast<float>(i) * 2 * 3.14159265f / 16;
    auto& dot = qe::CreateImage("Dot", deco, UIPlacement::At({0.5f, 0.5f}, {250 * std::cos(a), 250 * std::sin(a)}, {46, 46}),
                                dots[i % 8]);
    dot.shape = qe::ImageShape::Circle;
    dot.raycastTarget = false;
    dot.gameObject().AddComponent<RandomColor>();  // a new mix of the board's colours at every launch
  }
  deco.AddComponent<RotateIntroButtons>();
  qe::Button& playIntro =
      IconButton("buttonPlayIntro", menu, UIPlacement::At({0.5f, 0.5f}, {0, -20}, {330, 330}), Icon::Play, kGreen);
  qe::Button& previous = IconButton("buttonPreviousLevel", menu, UIPlacement::At({0.5f, 0.5f}, {-380, -20}, {120, 120}),
                                    Icon::Previous, kButton);
  // The side buttons in a row near the bottom.
  struct Side {
    const char* name;
    Icon icon;
  };
  const Side sides[] = {{"buttonSoundIntro", Icon::SoundOn}, {"buttonLikeIntro", Icon::Like},
                        {"buttonShareIntro", Icon::Share},   {"buttonRateIntro", Icon::Rate},
                        {"buttonTwitterIntro", Icon::Social}, {"buttonLanguageIntro", Icon::Language}};
  qe::Button* sideButtons[6] = {};
  for (int i = 0; i < 6; ++i) {
    const float x = (static_cast<float>(i) - 2.5f) * 160.f;
    if (i == 0) {
      // The sound button: child 1 is the sound-on icon, child 2 the sound-off icon.
      qe::Button& b = qe::CreateButton(sides[i].name, menu, UIPlacement::At({0.5f, 0}, {x, 380}, {130, 130}), "",
                                       kButton, Color::White(), 10, 65);
      IconOn(b.gameObject(), "SoundOn", Icon::SoundOn, 66, Color::White());
      IconOn(b.gameObject(), "SoundOff", Icon::SoundOff, 66, Color::White());
      sideButtons[i] = &b;
    } else {
      sideButtons[i] = &IconButton(sides[i].name, menu, UIPlacement::At({0.5f, 0}, {x, 380}, {130, 130}), sides[i].icon, kButton);
    }
  }
  intro.m_levelText = &level;
  intro.IntroMenuGO = &menu;
  intro.buttonSoundIntro = sideButtons[0];
  intro.buttonLikeIntro = sideButtons[1];
  intro.buttonShareIntro = sideButtons[2];
  intro.buttonRateIntro = sideButtons[3];
  intro.buttonTwitterIntro = sideButtons[4];
  intro.buttonPlayIntro = &playIntro;
  intro.facebookApp = Plus::AppSettings::FacebookApp;
  intro.facebookAddress = Plus::AppSettings::FacebookAddress;
  intro.rateAddress = Plus::AppSettings::RateAddress;
  intro.twitterAddress = Plus::AppSettings::TwitterAddress;
  previous.onClick.Subscribe([&intro] { intro.OnClickedButtonPreviousLevel(); });
  sideButtons[5]->onClick.Subscribe([&intro] { intro.OnClickedOpenLanguage(); });
  // The share button also opens the share sheet with the invitation text.
  sideButtons[2]->onClick.Subscribe([] { if (Plus::ShareManager::instance) Plus::ShareManager::instance->ShareString(); });
  introCanvas.SetActive(true);

  // ---- Windows, above everything else.
  auto& windows = Canvas(e, "WindowCanvas", 20);
  WindowParts unlock = Window(windows, "UnlockWindow", "Unlock next level", 820, "TitleUnlockNext");
  Localize(qe::CreateText("Text", *unlock.panel, UIPlacement::At({0.5f, 0.5f}, {0, 40}, {760, 260}),
                          "Watch a short video to unlock the next level.", 46, Color(kInk.r, kInk.g, kInk.b, 0.8f)),
           "TxtUnlockDetail");
  auto& unlockManager = unlock.root->AddComponent<UnlockManager>();
  unlockManager.UI = unlock.main;
  qe::Button& watch = qe::CreateButton("BtnWatch", *unlock.panel, UIPlacement::At({0.5f, 0}, {0, 150}, {520, 140}),
                                       "Watch", kGreen, Color::White(), 56, 70);
  watch.onClick.Subscribe([&unlockManager] { unlockManager.WatchRewardVedio(); });
  LocalizeLabel(watch, "BtnWatch");
  CloseButton("BtnCloseUnlock", *unlock.panel).onClick.Subscribe([&unlockManager] { unlockManager.UIHide(); });

  FlowWindows shells;
  shells.settings = Shell(e, windows, "SettingWindow", "", "BtnCloseSetting", nullptr, Icon::Settings);
  shells.missions = Shell(e, windows, "MissionWindow", "Missions", "BtnCloseMission", "TitleMission");
  shells.rate = BuildRateWindow(windows);
  shells.link = Shell(e, windows, "LinkWindow", "Open this link in your browser?", "BtnCloseLink", "TxtOpenLink");
  shells.language = Shell(e, windows, "LanguageWindow", "Language", "BtnCloseLanguage", "TxtLanguage");
  BuildServiceWindows(e, shells);
  // ---- The play (resume) button, above the windows' backdrops: it shows whenever the
  // board is blocked, also while a window fades out, and closes the open window. In the
  // bottom-left corner it stays clear of the windows' panels, of the board and of both
  // queues (the bottom queue runs to the right, the top one to the upper left).
  auto& resume = Canvas(e, "ResumeCanvas", 30);
  const float size = BannerClearance::kResumeSize;
  qe::Button& play = IconButton("PlayBtn", CreateAboveBanner(resume),
                                UIPlacement::At({0, 0}, {40, BannerClearance::kResumeRowY}, {size, size}), Icon::Play,
                                kGreen);
  play.onClick.Subscribe([&gui, &e] {
    gui.ISBtn();
    gui.UnblockInput();
    WindowAnimeManager::HideOpenWindows(e);
  });
  play.gameObject().SetActive(false);
  gui.PlayBtn = &play.gameObject();
  return shells;
}

}  // namespace Tamarow::Quennel2_Velloran
