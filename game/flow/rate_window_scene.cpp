/*
 * Assembles the rate-us window under the given canvas and connects it to the RateUsManger on the
 * same root. Taps travel from the buttons to the manager, and the manager reaches the window back
 * through three callbacks onto the WindowShell, which runs the animation. The caller receives only
 * the shell.
 */
#include "game/flow/rate_window_scene.h"

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/flow/unlock_manager.h"
#include "game/flow/window_parts.h"
#include "services/rate_us_manger.h"

namespace Tamarow::Quennel2_Velloran {

using qe::Color;
using qe::UIPlacement;
using namespace Palette;

WindowShell* BuildRateWindow(qe::GameObject& windowCanvas) {
  WindowParts w = Window(windowCanvas, "RateWindow", "Rate us", 980, "TxtRateUs");
  auto& shell = w.root->AddComponent<WindowShell>();
  auto& rate = w.root->AddComponent<Plus::RateUsManger>();

  // Five stars under the title.
  auto& stars = qe::CreateUIObject("Stars", *w.panel, UIPlacement::At({0.5f, 1}, {0, -250}, {700, 120}));
  // Subtracting 2 centres the row on the panel's middle: indexes 0 to 4 give x = -260, -130, 0,
  // 130 and 260.
  for (int i = 0; i < 5; ++i)
    IconOn(stars, "Star", Icon::Rate, 110, kGold).gameObject().GetComponent<qe::RectTransform>()->anchoredPosition = {
        (static_cast<float>(i) - 2) * 130, 0};
  Localize(qe::CreateText("Text", *w.panel, UIPlacement::At({0.5f, 0.5f}, {0, 40}, {780, 240}),
                          "Enjoying the game? Please take a moment to rate it. Thank you!", 46,
                          Color(kInk.r, kInk.g, kInk.b, 0.8f)),
           "RateUsTxt");

  qe::Button& now = qe::CreateButton("BtnRateNow", *w.panel, UIPlacement::At({0.5f, 0}, {0, 250}, {560, 140}),
                                     "Rate now", kGreen, Color::White(), 56, 70);
  LocalizeLabel(now, "BtnNow");
  qe::Button& never = qe::CreateButton("BtnNever", *w.panel, UIPlacement::At({0.5f, 0}, {0, 90}, {420, 100}), "Never",
                                       Color(kInk.r, kInk.g, kInk.b, 0.08f), Color(kInk.r, kInk.g, kInk.b, 0.7f), 44, 50);
  LocalizeLabel(never, "BtnNever");
  qe::Button& close = CloseButton("BtnCloseRate", *w.panel);

  rate.RateUI = w.main;
  rate.NeverBtn = &never.gameObject();
  rate.CloseBtn = &close.gameObject();
  // The manager opens, closes and queries the window through these callbacks, so it needs no
  // knowledge of WindowShell. They hold a reference to the shell, which sits on the same root as
  // the manager.
  rate.window.show = [&shell] { shell.UIShow(); };
  rate.window.hide = [&shell] { shell.UIHide(); };
  rate.window.isShown = [&shell] { return shell.isShown(); };
  now.onClick.Subscribe([&rate] { rate.OpenUrl(); });
  never.onClick.Subscribe([&rate] { rate.NeverShow(); });
  close.onClick.Subscribe([&rate] { rate.RateUIHide(); });
  // Hidden from the start; NeverBtn above is the manager's handle for switching it on.
  never.gameObject().SetActive(false);
  return &shell;
}

}  // namespace Tamarow::Quennel2_Velloran
