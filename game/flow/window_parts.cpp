#include "game/flow/window_parts.h"

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "framework/localization/localized_string.h"
#include "game/flow/banner_clearance.h"
#include "game/flow/window_anime_manager.h"
#include "services/canvas_fit.h"

namespace Tamarow::Quennel2_Velloran {

using qe::Color;
using qe::UIPlacement;

// Adds a new LocalizedString on every call without looking for one already there, so call it once
// for each text.
void Localize(qe::UIText& text, const char* key) {
  text.gameObject().AddComponent<LumoraEngine::Localization::LocalizedString>().SetKey(key);
}

// Relies on the button's label being a direct child named "Text"; if that child or its UIText is
// absent, the call does nothing and reports nothing.
void LocalizeLabel(qe::Button& button, const char* key) {
  if (qe::Transform* label = button.transform().Find("Text"))
    if (auto* text = label->gameObject().GetComponent<qe::UIText>()) Localize(*text, key);
}

qe::GameObject& Canvas(qe::Engine& e, const char* name, int order) {
  auto& c = qe::CreateCanvas(e, name, kReferenceResolution, 0, order);
  c.AddComponent<Plus::CanvasFit>();
  return c;
}

qe::UIImage& IconOn(qe::GameObject& parent, const char* name, Icon icon, float size, Color color) {
  auto& img = qe::CreateImage(name, parent, UIPlacement::At({0.5f, 0.5f}, {0, 0}, {size, size}), color);
  img.sprite = IconImage(icon, 128);
  // The icon lies over its button, so it must not take the touch itself.
  img.raycastTarget = false;
  return img;
}

qe::Button& IconButton(const char* name, qe::GameObject& parent, const UIPlacement& at, Icon icon, Color back,
                       Color ink) {
  // Half the width as corner radius makes a square placement a circle: the 96-unit close button
  // gets radius 48 and a 48-unit icon. The empty string leaves the label blank. Only the width is
  // read, so pass equal sides.
  qe::Button& b = qe::CreateButton(name, parent, at, "", back, ink, 10, at.size.x / 2);
  IconOn(b.gameObject(), "Icon", icon, at.size.x * 0.5f, ink);
  return b;
}

namespace {
// The panel's top row: the close button sits in the top-right corner, and the title is
// centred in the width that stays free of it on both sides, so that no title in any
// language runs under the button.
constexpr float kPanelWidth = 900;
constexpr float kCloseInset = 30;  ///< from the panel's top and right edges
constexpr float kCloseSize = 96;
constexpr float kTitleGap = 16;  ///< between the title's box and the close button
// 900 - 2 * (30 + 96 + 16) = 616. The button's share is taken off both sides, although it sits
// only on the right, to keep the title centred.
constexpr float kTitleWidth = kPanelWidth - 2 * (kCloseInset + kCloseSize + kTitleGap);
constexpr float kTitleTop = 80;
constexpr float kTitleHeight = 150;  ///< room for two lines at the smaller sizes
constexpr int kTitleSize = 64;
constexpr int kTitleMinSize = 28;
}  // namespace

qe::UIText& WindowTitle(qe::GameObject& panel, const char* title, const char* titleKey) {
  qe::UIText& text = qe::CreateText("Title", panel, UIPlacement::At({0.5f, 1}, {0, -kTitleTop}, {kTitleWidth, kTitleHeight}),
                                    title, kTitleSize, Palette::kInk);
  text.wrap = true;
  // With wrapping on, the size is fitted between 28 and 64 to the 616 by 150 box, so a long
  // translation takes a second line or smaller letters instead of leaving the box.
  text.bestFit = true;
  text.minSize = kTitleMinSize;
  text.maxSize = kTitleSize;
  Localize(text, titleKey);
  return text;
}

WindowParts Window(qe::GameObject& canvas, const char* name, const char* title, float height, const char* titleKey,
                   Icon titleIcon) {
  auto& root = qe::CreateUIObject(name, canvas, UIPlacement::Stretch());
  auto& main = qe::CreateImage("MainUI", root, UIPlacement::Stretch(), Color(0, 0, 0, 0)).gameObject();
  auto& panelImg = qe::CreateImage("Window", main, UIPlacement::At({0.5f, 0.5f}, {0, 0}, {kPanelWidth, height}),
                                   Palette::kPanel, 48);
  auto& panel = panelImg.gameObject();
  if (titleKey) {
    WindowTitle(panel, title, titleKey);
  } else {
    qe::CreateImage("Title", panel, UIPlacement::At({0.5f, 1}, {0, -100}, {110, 110}), Palette::kInk).sprite =
        IconImage(titleIcon, 128);
  }
  // The window keeps clear of the banner, scaled down where the screen is too short.
  auto& clearance = main.AddComponent<BannerClearance>();
  clearance.fit = panel.GetComponent<qe::RectTransform>();
  clearance.reserve = BannerClearance::kWindowReserve;  // the resume button's row stays free
  auto& anime = root.AddComponent<WindowAnimeManager>();
  anime.MainUI = &main;
  anime.WindowUI = panel.GetComponent<qe::RectTransform>();
  main.SetActive(false);
  return {&root, &main, &panel, &anime};
}

qe::Button& CloseButton(const std::string& name, qe::GameObject& panel) {
  // The negative offsets move the button inwards from the top-right corner. Changing them through
  // the constants also changes the title's width.
  return IconButton(name.c_str(), panel, UIPlacement::At({1, 1}, {-kCloseInset, -kCloseInset}, {kCloseSize, kCloseSize}),
                    Icon::Close, Palette::kButton);
}

}  // namespace Tamarow::Quennel2_Velloran
