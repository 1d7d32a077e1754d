/*
 * Builds the promotion strip on the game canvas and fills the window that stands between choosing
 * an app and opening its page. The strip carries a RandomAppsManager, which copies the entry
 * template for the apps in its list. The window carries a LinkManager, whose icon, name and
 * address are blank here and are set through its own calls. The strip is kept inactive until its
 * manager's fields are filled, because the entries are built as soon as it is enabled.
 */
#include "game/flow/promo_scene.h"

#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/flow/banner_clearance.h"
#include "game/flow/app_button.h"
#include "game/flow/link_manager.h"
#include "game/flow/random_apps_manager.h"
#include "game/flow/window_content.h"
#include "services/app_settings.h"

namespace Tamarow::Quennel2_Velloran {

namespace {
using namespace WindowContent;
using qe::Color;
using qe::UIPlacement;

constexpr qe::Vec2 kEntrySize{300, 104};

qe::GameObject& EntryTemplate(qe::Engine& e) {
  qe::GameObject& t = e.CreateTemplate("AppButton");
  auto& rt = t.AddComponent<qe::RectTransform>();
  rt.sizeDelta = kEntrySize;
  auto& back = t.AddComponent<qe::UIImage>();
  back.color = Color(1, 1, 1, 0.92f);
  // Half the height, 104 / 2 = 52, rounds each end into a half circle.
  back.cornerRadius = kEntrySize.y / 2;
  auto& button = t.AddComponent<qe::Button>();
  button.targetGraphic = &back;
  auto& app = t.AddComponent<Plus::AppButton>();
  app.btn = &button;
  app.img = &qe::CreateImage("Icon", t, UIPlacement::At({0, 0.5f}, {10, 0}, {84, 84}), Color::White(), 18);
  app.img->raycastTarget = false;
  // The icon spans 10 to 94, so the name starts 12 further on and ends at 106 + 180 = 286, inside
  // the entry's 300.
  app.text = &qe::CreateText("Name", t, UIPlacement::At({0, 0.5f}, {106, 0}, {180, 80}), "", 34, kInk,
                             qe::TextAnchor::MiddleLeft);
  app.text->bestFit = true;
  app.text->minSize = 20;
  app.text->maxSize = 34;
  app.text->raycastTarget = false;
  return t;
}
}  // namespace

Plus::LinkManager& BuildLinkWindow(qe::GameObject& root) {
  qe::GameObject& panel = *Panel(root);
  SetPanelHeight(root, 1040);  // room for a title of two lines above the icon
  auto& m = root.AddComponent<Plus::LinkManager>();
  m.UI = &root;
  m.iconimg = &qe::CreateImage("AppIcon", panel, UIPlacement::At({0.5f, 0.5f}, {0, 100}, {260, 260}), Color::White(), 56);
  m.iconimg->raycastTarget = false;
  m.nameText = &qe::CreateText("AppName", panel, UIPlacement::At({0.5f, 0.5f}, {0, -90}, {760, 80}), "", 50, kInk);
  m.nameText->bestFit = true;
  m.nameText->minSize = 26;
  m.nameText->maxSize = 50;
  m.nameText->raycastTarget = false;
  qe::Button& open = qe::CreateButton("BtnOpenLink", panel, UIPlacement::At({0.5f, 0}, {0, 140}, {520, 140}), "Open",
                                      kGreen, Color::White(), 56, 70);
  // The caption is a child of the button and is found by its name. Translations differ in length,
  // so it may shrink from 56 down to 28.
  if (qe::Transform* label = open.transform().Find("Text"))
    if (auto* text = label->gameObject().GetComponent<qe::UIText>()) {
      text->bestFit = true;
      text->minSize = 28;
      text->maxSize = 56;
      Localize(*text, "BtnOpen");
    }
  open.onClick.Subscribe([&m] { m.OpenLink(); });
  if (qe::Transform* close = panel.transform().Find("BtnCloseLink"))
    if (auto* b = close->gameObject().GetComponent<qe::Button>()) {
      // Earlier handlers go first, so a press runs UIHide alone.
      b->onClick.Clear();
      b->onClick.Subscribe([&m] { m.UIHide(); });
    }
  return m;
}

Plus::RandomAppsManager& BuildPromoStrip(qe::Engine& e, qe::GameObject& gameCanvas) {
  // Bottom left, between the resume button's row and the level label, above the banner:
  // the board, both queues and the fans keep clear of it.
  qe::Transform* above = gameCanvas.transform().Find("AboveBanner");
  // Falls back to the canvas itself when it has no AboveBanner child.
  auto& strip = qe::CreateUIObject("PromoStrip", above ? above->gameObject() : gameCanvas,
                                   UIPlacement::At({0, 0}, {40, BannerClearance::kPromoRowY}, kEntrySize));
  // Showing and hiding switch this holder only. The strip object stays active, so its manager
  // remains enabled while nothing is on screen.
  qe::GameObject& holder = qe::CreateUIObject("Holder", strip, UIPlacement::Stretch());
  holder.SetActive(false);
  strip.SetActive(false);  // the manager wakes once its fields are set
  auto& m = strip.AddComponent<Plus::RandomAppsManager>();
  m.entryTemplate = &EntryTemplate(e);
  m.holder = &holder;
  m.campaignSource = Plus::AppSettings::PromoCampaignSource;
  m.textAsset = qe::Resources::LoadText(Plus::AppSettings::PromoListPath);
  // Enabling the strip makes the manager read textAsset and copy entryTemplate, once. A field set
  // after this line would come too late for the entries.
  strip.SetActive(true);
  return m;
}

}  // namespace Tamarow::Quennel2_Velloran
