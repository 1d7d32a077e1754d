/*
 * Fills pop-up windows whose frame already exists: the helpers find the sliding panel under a
 * window root, size it, tie a list to the window's fit and create the buttons that go inside.
 * Lookups go by child name, so the root must keep its MainUI and Window children; where a piece is
 * missing, the layout helpers do nothing. Both button helpers start from qe::CreateButton with an
 * empty label and put an icon of their own on top.
 */
#include "game/flow/window_content.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "framework/localization/localized_string.h"
#include "game/flow/banner_clearance.h"

namespace Tamarow::Quennel2_Velloran::WindowContent {

using qe::UIPlacement;

qe::GameObject* Panel(qe::GameObject& root) {
  qe::Transform* t = root.transform().Find("MainUI/Window");
  return t ? &t->gameObject() : nullptr;
}

void SetPanelHeight(qe::GameObject& root, float height) {
  if (qe::GameObject* panel = Panel(root))
    if (auto* rt = panel->GetComponent<qe::RectTransform>()) rt->sizeDelta.y = height;
}

// Only the horizontal values change. With the anchors on both edges, sizeDelta.x is the difference
// from the parent's width: in a row 800 wide, left 100 and right 40 give -140, so the child is 660
// wide and runs from 100 to 760.
void StretchAcross(qe::GameObject& child, float left, float right) {
  auto* rt = child.GetComponent<qe::RectTransform>();
  if (!rt) return;
  rt->anchorMin.x = 0;
  rt->anchorMax.x = 1;
  rt->pivot.x = 0;
  rt->anchoredPosition.x = left;
  rt->sizeDelta.x = -(left + right);
}

// The fit keeps a pointer to the list, so the list has to live as long as the fit may use it.
void FitList(qe::GameObject& root, ColumnList& list) {
  if (qe::Transform* main = root.transform().Find("MainUI"))
    if (auto* fit = main->gameObject().GetComponent<BannerClearance>()) fit->list = &list;
}

// Each call adds another LocalizedString, so call it once per text.
void Localize(qe::UIText& text, const char* key) {
  text.gameObject().AddComponent<LumoraEngine::Localization::LocalizedString>().SetKey(key);
}

qe::Button& IconButton(const std::string& name, qe::GameObject& parent, qe::Vec2 anchor, qe::Vec2 position, float size,
                       Icon icon, qe::Color back) {
  qe::Button& b = qe::CreateButton(name, parent, UIPlacement::At(anchor, position, {size, size}), "", back,
                                   qe::Color::White(), 10, size / 2);
  auto& img = qe::CreateImage("Icon", b.gameObject(), UIPlacement::At({0.5f, 0.5f}, {0, 0}, {size * 0.5f, size * 0.5f}),
                              qe::Color::White());
  img.sprite = IconImage(icon, 128);
  // The icon lies over the button and must not catch the taps meant for it.
  img.raycastTarget = false;
  return b;
}

qe::Button& LabelButton(const std::string& name, qe::GameObject& parent, qe::Vec2 position, qe::Vec2 size, Icon icon,
                        const char* textKey, const std::string& fallback, qe::Color back) {
  qe::Button& b = qe::CreateButton(name, parent, UIPlacement::At({0.5f, 1}, position, size), "", back,
                                   qe::Color::White(), 10, size.y / 2);
  // The sizes follow from the button's height. For a 600 by 120 button the label is 408 wide and
  // centred 30 right of the middle, so it runs from 126 to 534.
  const float iconSize = size.y * 0.5f;
  auto& img = qe::CreateImage("Icon", b.gameObject(), UIPlacement::At({0, 0.5f}, {size.y * 0.55f, 0}, {iconSize, iconSize}),
                              qe::Color::White());
  img.sprite = IconImage(icon, 128);
  img.raycastTarget = false;
  // The label keeps clear of the icon on the left and balances it on the right.
  qe::UIText& label = qe::CreateText("Label", b.gameObject(),
                                     UIPlacement::At({0.5f, 0.5f}, {size.y * 0.25f, 0}, {size.x - size.y * 1.6f, size.y * 0.8f}),
                                     fallback, 46, qe::Color::White());
  label.raycastTarget = false;
  label.bestFit = true;
  label.minSize = 24;
  label.maxSize = 46;
  label.wrap = false;
  // Without a key the label keeps the fallback text in every language.
  if (textKey) Localize(label, textKey);
  // CreateButton made an empty label child of its own; the new one takes its place.
  if (qe::Transform* old = b.transform().Find("Text")) old->gameObject().SetActive(false);
  return b;
}

}  // namespace Tamarow::Quennel2_Velloran::WindowContent
