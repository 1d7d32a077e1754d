/*
 * Builds the rating window and wires its buttons to a RateUsManger on the window's root. The shell
 * and the manager are added first, because the button handlers capture references to them; the
 * manager's fields and window callbacks are filled in once the buttons exist. After that
 * RateWindowLayout works from one piece of state, the never button's active flag, which it reads
 * in LateUpdate to choose the tall or the short layout.
 */
#include "game/flow/rate_window_scene.h"

#include <string>
#include <vector>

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

namespace {
constexpr int kStarCount = 5;
constexpr Color kStarOff{0.85f, 0.83f, 0.8f, 1};  ///< a star left unlit by the player's choice
}  // namespace

WindowShell* BuildRateWindow(qe::GameObject& windowCanvas) {
  WindowParts w = Window(windowCanvas, "RateWindow", "Rate us", 980, "TxtRateUs");
  auto& shell = w.root->AddComponent<WindowShell>();
  auto& rate = w.root->AddComponent<Plus::RateUsManger>();

  // Five stars under the title. Each one rates, as the rate button does; the stars up
  // to the one pressed stay lit.
  auto& stars = qe::CreateUIObject("Stars", *w.panel, UIPlacement::At({0.5f, 1}, {0, -250}, {700, 120}));
  std::vector<qe::UIImage*> lit;
  for (int i = 0; i < kStarCount; ++i) {
    // Offsets run from (0 - 2) * 130 = -260 to (4 - 2) * 130 = 260, so the middle star sits at 0
    // and neighbours, 124 wide, keep a gap of 6.
    qe::Button& star = qe::CreateButton("Star" + std::to_string(i + 1), stars,
                                        UIPlacement::At({0.5f, 0.5f}, {(static_cast<float>(i) - 2) * 130, 0}, {124, 124}),
                                        "", Color(0, 0, 0, 0), kGold, 10, 62);
    lit.push_back(&IconOn(star.gameObject(), "Icon", Icon::Rate, 110, kGold));
  }
  // Needs its own loop: the handlers copy `lit`, so one subscribed before the list is full would
  // index past its end. GetChild(i) is star i because nothing else has been added to Stars.
  for (int i = 0; i < kStarCount; ++i)
    if (auto* star = stars.transform().GetChild(i)->gameObject().GetComponent<qe::Button>())
      star->onClick.Subscribe([&rate, lit, i] {
        // Pressing the third star (i = 2) lights icons 0 to 2 and greys 3 and 4.
        for (int k = 0; k < kStarCount; ++k) lit[static_cast<std::size_t>(k)]->color = k <= i ? kGold : kStarOff;
        rate.OpenUrl();
      });
  qe::UIText& text = qe::CreateText("Text", *w.panel, UIPlacement::At({0.5f, 0.5f}, {0, RateWindowLayout::kTextTall}, {780, 240}),
                                    "Enjoying the game? Please take a moment to rate it. Thank you!", 46,
                                    Color(kInk.r, kInk.g, kInk.b, 0.8f));
  Localize(text, "RateUsTxt");

  // The 250 matches kRateNowTall, as the window's 980 matches kTallHeight: the window is built in
  // its tall form.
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
  rate.window.show = [&shell] { shell.UIShow(); };
  rate.window.hide = [&shell] { shell.UIHide(); };
  rate.window.isShown = [&shell] { return shell.isShown(); };
  now.onClick.Subscribe([&rate] { rate.OpenUrl(); });
  never.onClick.Subscribe([&rate] { rate.NeverShow(); });
  close.onClick.Subscribe([&rate] { rate.RateUIHide(); });
  // Inactive from the start, so LateUpdate lays the window out short until something activates the
  // button.
  never.gameObject().SetActive(false);
  auto& layout = w.root->AddComponent<RateWindowLayout>();
  layout.never = &never.gameObject();
  layout.panel = w.panel->GetComponent<qe::RectTransform>();
  layout.rateNow = now.gameObject().GetComponent<qe::RectTransform>();
  layout.text = text.gameObject().GetComponent<qe::RectTransform>();
  return &shell;
}

// Points the copy's fields at its own objects; otherwise its LateUpdate would resize the original
// window.
void RateWindowLayout::OnCloned(const qe::CloneMap& map) {
  never = map.Map(never);
  panel = map.Map(panel);
  rateNow = map.Map(rateNow);
  text = map.Map(text);
}

void RateWindowLayout::LateUpdate() {
  if (!never || !panel || !rateNow) return;
  const bool tall = never->activeSelf();
  panel->sizeDelta.y = tall ? kTallHeight : kShortHeight;
  // Panel and button both drop by 130 (980 to 850, 250 to 120), so the button stays 730 below the
  // panel's top edge.
  rateNow->anchoredPosition.y = tall ? kRateNowTall : kRateNowShort;
  // The text is centred: half of the height taken off moves it back up by as much.
  if (text) text->anchoredPosition.y = tall ? kTextTall : kTextTall - (kTallHeight - kShortHeight) / 2;
}

}  // namespace Tamarow::Quennel2_Velloran
