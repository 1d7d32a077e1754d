#include "game/flow/flow_scene.h"

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/flow/escape_closes_window.h"
#include "game/flow/game_ui_manager.h"
#include "framework/localization/localized_string.h"
#include "game/flow/icons.h"
#include "game/flow/intro_ui_manager.h"
#include "game/flow/level_label.h"
#include "game/flow/service_windows.h"
#include "game/flow/unlock_manager.h"
#include "game/flow/window_anime_manager.h"
#include "game/gameplay/random_color.h"
#include "game/gameplay/input_touch.h"
#include "services/app_settings.h"
#include "services/canvas_fit.h"
#include "services/data_manager.h"

namespace Tamarow::Quennel2_Velloran {

namespace {

using qe::Color;
using qe::UIPlacement;
using qe::Vec2;

constexpr Vec2 kReference{1080, 1920};
constexpr Color kInk = Color::Hex(0x1E2235);
constexpr Color kPanel = Color::Hex(0xFBF7F2);
constexpr Color kMenuBack = Color(0.118f, 0.133f, 0.208f, 0.94f);
constexpr Color kAccent = Color::Hex(0xFF6B6B);
constexpr Color kButton = Color::Hex(0x2E3452);
constexpr Color kGreen = Color::Hex(0x38D9A9);

/// The text of `key` in the current language, following language changes.
void Localize(qe::UIText& text, const char* key) {
  text.gameObject().AddComponent<LumoraEngine::Localization::LocalizedString>().SetKey(key);
}

qe::GameObject& Canvas(qe::Engine& e, const char* name, int order) {
  auto& c = qe::CreateCanvas(e, name, kReference, 0, order);
  c.AddComponent<Plus::CanvasFit>();
  return c;
}

qe::UIImage& IconOn(qe::GameObject& parent, const char* name, Icon icon, float size, Color color) {
  auto& img = qe::CreateImage(name, parent, UIPlacement::At({0.5f, 0.5f}, {0, 0}, {size, size}), color);
  img.sprite = IconImage(icon, 128);
  img.raycastTarget = false;
  return img;
}

/// A round button with an icon and no label.
qe::Button& IconButton(const char* name, qe::GameObject& parent, const UIPlacement& at, Icon icon, Color back,
                       Color ink = Color::White()) {
  qe::Button& b = qe::CreateButton(name, parent, at, "", back, ink, 10, at.size.x / 2);
  IconOn(b.gameObject(), "Icon", icon, at.size.x * 0.5f, ink);
  return b;
}

/// A window: a root that stays active with its manager, the full-screen backdrop
/// (MainUI, hidden until opened) and the panel that slides.
struct WindowParts {
  qe::GameObject* root;
  qe::GameObject* main;
  qe::GameObject* panel;
  WindowAnimeManager* anime;
};

/// `titleKey` names the title's text in the tables; without one the title is an icon.
WindowParts Window(qe::Engine& e, qe::GameObject& canvas, const char* name, const char* title, float height,
                   const char* titleKey, Icon titleIcon = Icon::Settings) {
  auto& root = qe::CreateUIObject(name, canvas, UIPlacement::Stretch());
  auto& main = qe::CreateImage("MainUI", root, UIPlacement::Stretch(), Color(0, 0, 0, 0)).gameObject();
  auto& panelImg = qe::CreateImage("Window", main, UIPlacement::At({0.5f, 0.5f}, {0, 0}, {900, height}), kPanel, 48);
  auto& panel = panelImg.gameObject();
  if (titleKey) {
    Localize(qe::CreateText("Title", panel, UIPlacement::At({0.5f, 1}, {0, -100}, {700, 110}), title, 64, kInk),
             titleKey);
  } else {
    qe::CreateImage("Title", panel, UIPlacement::At({0.5f, 1}, {0, -100}, {110, 110}), kInk).sprite =
        IconImage(titleIcon, 128);
  }
  auto& anime = root.AddComponent<WindowAnimeManager>();
  anime.MainUI = &main;
  anime.WindowUI = panel.GetComponent<qe::RectTransform>();
  main.SetActive(false);
  (void)e;
  return {&root, &main, &panel, &anime};
}

qe::Button& CloseButton(const std::string& name, qe::GameObject& panel) {
  return IconButton(name.c_str(), panel, UIPlacement::At({1, 1}, {-30, -30}, {96, 96}), Icon::Close, kButton);
}

WindowShell* Shell(qe::Engine& e, qe::GameObject& canvas, const char* name, const char* title, const char* closeName,
                   const char* titleKey, Icon icon = Icon::Settings) {
  WindowParts w = Window(e, canvas, name, title, 760, titleKey, icon);
  auto& shell = w.root->AddComponent<WindowShell>();
  CloseButton(closeName, *w.panel).onClick.Subscribe([&shell] { shell.UIHide(); });
  return &shell;
}

}  // namespace

FlowWindows BuildFlow(qe::Engine& e) {
  auto& services = e.CreateGameObject("Services");
  services.AddComponent<Plus::DataManager>();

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
  // The resume button shows whenever the board is blocked, also while a window fades
  // out: in the bottom-left corner it stays clear of the board and of both queues (the
  // bottom queue runs to the right, the top one to the upper left).
  qe::Button& play = IconButton("PlayBtn", game, UIPlacement::At({0, 0}, {40, 60}, {150, 150}), Icon::Play, kGreen);
  gui.BtnsUI = &column;
  gui.LockBtn = &lock.gameObject();
  gui.PlayBtn = &play.gameObject();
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
  play.onClick.Subscribe([&gui] { gui.ISBtn(); gui.UnblockInput(); });
  lock.gameObject().SetActive(false);
  play.gameObject().SetActive(false);
  // Bottom left: the one corner that neither queue, the fans nor the button column use.
  qe::UIText& levelLabel = qe::CreateText("GameLevelText", game, UIPlacement::At({0, 0}, {40, 230}, {400, 80}), "", 56,
                                          Color(1, 1, 1, 0.5f), qe::TextAnchor::MiddleLeft);
  game.AddComponent<LevelLabel>().label = &levelLabel;
  gui.SetBtns();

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
  introCanvas.SetActive(true);

  // ---- Windows, above everything else.
  auto& windows = Canvas(e, "WindowCanvas", 20);
  WindowParts unlock = Window(e, windows, "UnlockWindow", "Unlock next level", 820, "TitleUnlockNext");
  Localize(qe::CreateText("Text", *unlock.panel, UIPlacement::At({0.5f, 0.5f}, {0, 40}, {760, 260}),
                          "Watch a short video to unlock the next level.", 46, Color(kInk.r, kInk.g, kInk.b, 0.8f)),
           "TxtUnlockDetail");
  auto& unlockManager = unlock.root->AddComponent<UnlockManager>();
  unlockManager.UI = unlock.main;
  qe::Button& watch = qe::CreateButton("BtnWatch", *unlock.panel, UIPlacement::At({0.5f, 0}, {0, 150}, {520, 140}),
                                       "Watch", kGreen, Color::White(), 56, 70);
  watch.onClick.Subscribe([&unlockManager] { unlockManager.WatchRewardVedio(); });
  if (qe::Transform* label = watch.transform().Find("Text"))
    if (auto* text = label->gameObject().GetComponent<qe::UIText>()) Localize(*text, "BtnWatch");
  CloseButton("BtnCloseUnlock", *unlock.panel).onClick.Subscribe([&unlockManager] { unlockManager.UIHide(); });

  FlowWindows shells;
  shells.settings = Shell(e, windows, "SettingWindow", "", "BtnCloseSetting", nullptr, Icon::Settings);
  shells.missions = Shell(e, windows, "MissionWindow", "Missions", "BtnCloseMission", "TitleMission");
  shells.rate = Shell(e, windows, "RateWindow", "Rate us", "BtnCloseRate", "TxtRateUs");
  shells.link = Shell(e, windows, "LinkWindow", "Open this link in your browser?", "BtnCloseLink", "TxtOpenLink");
  shells.language = Shell(e, windows, "LanguageWindow", "Language", "BtnCloseLanguage", "TxtLanguage");
  BuildServiceWindows(e, shells);
  windows.AddComponent<EscapeClosesWindow>();
  return shells;
}

}  // namespace Tamarow::Quennel2_Velloran
