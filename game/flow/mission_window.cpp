/*
 * Builds the missions window: a row template, the list for its copies, the marker on the missions
 * button and the close button's handler. The rows themselves come later, when MissionManager is
 * first enabled and copies the template, so its fields have to be filled before that.
 * SharedTextSize and ColumnList are set up with the row's label name and measures, so a change to
 * the row has to reach those settings too.
 */
#include "game/flow/mission_window.h"

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/flow/column_list.h"
#include "game/flow/icons.h"
#include "game/flow/mission_item.h"
#include "game/flow/mission_manager.h"
#include "game/flow/pulse.h"
#include "game/flow/right_to_left_mirror.h"
#include "game/flow/shared_text_size.h"
#include "game/flow/unlock_manager.h"
#include "game/flow/window_anime_manager.h"
#include "game/flow/window_content.h"

namespace Tamarow::Quennel2_Velloran {

namespace {
using namespace WindowContent;
using qe::Color;
using qe::UIPlacement;

constexpr float kRowWidth = 840, kRowHeight = 136, kListTop = 215;
constexpr float kTextLeft = 140, kTextWidth = 520;  ///< a row's text and bar, as built

/// The white icon in one colour: the medals are bronze, silver and gold.
std::shared_ptr<const qe::Image> Medal(Icon icon, Color color) {
  // Paints a copy, so the image handed out by IconImage keeps its colour. Only the three colour
  // bytes are written, which leaves the alpha and with it the icon's outline.
  qe::Image img = *IconImage(icon, 128);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      std::uint8_t* p = img.Pixel(x, y);
      p[0] = static_cast<std::uint8_t>(color.r * 255);
      p[1] = static_cast<std::uint8_t>(color.g * 255);
      p[2] = static_cast<std::uint8_t>(color.b * 255);
    }
  // The copy still carries the source's id; a fresh one keeps the medals and the white icon
  // distinct wherever images are told apart by id.
  img.id = qe::Image::NextId();
  return std::make_shared<const qe::Image>(std::move(img));
}

qe::GameObject& RowTemplate(qe::Engine& e) {
  qe::GameObject& row = e.CreateTemplate("MissionCell");
  auto& rt = row.AddComponent<qe::RectTransform>();
  // Anchored and pivoted at the top centre, so that the y of -136 * i set by UpdateMissionList
  // puts row i below the ones before it: row 2 sits at -272.
  rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 1};
  rt.sizeDelta = {kRowWidth, kRowHeight};
  auto& back = qe::CreateImage("Back", row, UIPlacement::At({0.5f, 0.5f}, {0, 0}, {kRowWidth, kRowHeight - 14}), kRow, 28);
  back.raycastTarget = false;
  StretchAcross(back.gameObject(), 0, 0);
  // These pointers lead to the template's own children; MissionItem::OnCloned turns them to the
  // copy's children, so a child added to the item has to be mapped there too.
  auto& item = row.AddComponent<Plus::MissionItem>();
  item.icon1 = Medal(Icon::Medal, Color::Hex(0xCD7F45));
  item.icon2 = Medal(Icon::MedalStar, Color::Hex(0x9AA5B4));
  item.icon3 = Medal(Icon::Trophy, Color::Hex(0xF2B824));
  item.missionIcon = &qe::CreateImage("Icon", row, UIPlacement::At({0, 0.5f}, {28, 0}, {88, 88}), Color::White());
  item.missionIcon->sprite = item.icon1;
  item.missionIcon->raycastTarget = false;
  qe::UIText& label = qe::CreateText("Text", row, UIPlacement::At({0, 0.5f}, {kTextLeft, 14}, {kTextWidth, 64}), "", 40, kInk,
                                     qe::TextAnchor::MiddleLeft);
  // A long translation shrinks on its single line, from 40 down to 22 at the least, rather than
  // wrapping towards the bar below.
  label.bestFit = true;
  label.minSize = 22;
  label.maxSize = 40;
  label.wrap = false;
  label.raycastTarget = false;
  // The right margin is 840 - 140 - 520 = 180, the room kept for the count.
  StretchAcross(label.gameObject(), kTextLeft, kRowWidth - kTextLeft - kTextWidth);  // wider rows give long texts room
  item.missionLable = &label;
  qe::UIText& count = qe::CreateText("Num", row, UIPlacement::At({1, 0.5f}, {-28, 0}, {150, 70}), "0", 42, kSoftInk,
                                     qe::TextAnchor::MiddleRight);
  count.bestFit = true;
  count.minSize = 22;
  count.maxSize = 42;
  count.wrap = false;
  count.raycastTarget = false;
  item.missionNumLable = &count;
  qe::Slider& bar =
      qe::CreateSlider("Bar", row, UIPlacement::At({0, 0.5f}, {kTextLeft, -34}, {kTextWidth, 18}), Color::Hex(0xD9CFC3),
                       kGreen, Color(0, 0, 0, 0));
  bar.interactable = false;  // it shows progress; a press must not move it
  StretchAcross(bar.gameObject(), kTextLeft, kRowWidth - kTextLeft - kTextWidth);
  if (qe::Transform* handle = bar.transform().Find("Handle Slide Area")) handle->gameObject().SetActive(false);
  item.Bar = &bar.gameObject();
  // Medal, text, bar and count change sides in a right-to-left language.
  row.AddComponent<RightToLeftMirror>().keepAlignment = &label;
  return row;
}
}  // namespace

Plus::MissionManager& BuildMissionWindow(qe::Engine& e, qe::GameObject& root, qe::GameObject* missionButton) {
  qe::GameObject& panel = *Panel(root);
  // The space above the list, nine rows and a margin below: 215 + 1224 + 50 = 1489.
  SetPanelHeight(root, kListTop + 9 * kRowHeight + 50);
  auto& manager = root.AddComponent<Plus::MissionManager>();
  manager.UI = &root;
  manager.MissionCellPrefab = &RowTemplate(e);
  manager.MissionListObj =
      &qe::CreateUIObject("MissionList", panel, UIPlacement::At({0.5f, 1}, {0, -kListTop}, {kRowWidth, 9 * kRowHeight}));
  if (auto* rt = manager.MissionListObj->GetComponent<qe::RectTransform>()) rt->pivot = {0.5f, 1};
  auto& shared = manager.MissionListObj->AddComponent<SharedTextSize>();  // one size for every row
  // Has to match the name RowTemplate gives the sentence label.
  shared.labelName = "Text";
  shared.referenceWidth = kTextWidth;
  // Two columns and wider rows where the screen has room to the sides.
  auto& columns = manager.MissionListObj->AddComponent<ColumnList>();
  columns.maxColumns = 2;
  columns.rowWidth = kRowWidth;
  columns.rowPitch = kRowHeight;
  columns.columnGap = 24;
  // The part of a row that is not text: 840 - 520 = 320, the 140 on the left plus the 180 on the
  // right. It stays the same when rows widen.
  columns.labelInset = kRowWidth - kTextWidth;
  FitList(root, columns);
  // Without a button pointAni stays null, and ShowPoint then does nothing.
  if (missionButton) {
    auto& dot = qe::CreateImage("MissionPoint", *missionButton, UIPlacement::At({1, 1}, {-14, -14}, {34, 34}), kAccent);
    dot.shape = qe::ImageShape::Circle;
    dot.raycastTarget = false;
    dot.gameObject().AddComponent<Pulse>();
    manager.pointAni = &dot.gameObject();
  }
  // The close button also hides the marker.
  if (qe::Transform* close = panel.transform().Find("BtnCloseMission"))
    if (auto* b = close->gameObject().GetComponent<qe::Button>()) {
      // Earlier handlers are dropped, so a press runs UIHide alone. The new one holds the manager
      // by reference, so the manager must outlive it.
      b->onClick.Clear();
      b->onClick.Subscribe([&manager] { manager.UIHide(); });
    }
  return manager;
}

}  // namespace Tamarow::Quennel2_Velloran
