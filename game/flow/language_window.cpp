/*
 * Builds the content of the language window: a list of entries, each with a flag and the
 * language's own name, and the manager that closes the window. The entries are placed by fixed
 * sizes first; the shared text size and the column list are then attached to the list with those
 * same sizes, so the constants and the component settings must change together. The manager comes
 * last because it refers to the finished list and takes over the close button.
 */
#include "game/flow/language_window.h"

#include <cctype>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "framework/localization/flag.h"
#include "framework/localization/language.h"
#include "framework/localization/language_names.h"
#include "framework/localization/localization_resources.h"
#include "game/flow/column_list.h"
#include "game/flow/right_to_left_mirror.h"
#include "game/flow/shared_text_size.h"
#include "game/flow/trans_manager.h"
#include "game/flow/window_content.h"

namespace Tamarow::Quennel2_Velloran {

namespace {
using namespace WindowContent;
using LumoraEngine::Localization::Language;
using qe::Color;
using qe::UIPlacement;

constexpr int kColumns = 2;
constexpr float kEntryWidth = 400, kEntryHeight = 76, kRowPitch = 84, kColumnGap = 20, kListTop = 190;
constexpr float kColumnPitch = kEntryWidth + kColumnGap;
constexpr float kNameLeft = 104, kNameWidth = 282;  ///< an entry's name, as built

// The cast to unsigned char matters: tolower is undefined for the negative values a plain char can
// hold.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

// The root must already hold its panel, which is used without a null check. The returned manager
// is a component of the root and belongs to it, not to the caller.
Plus::TransManager& BuildLanguageWindow(qe::GameObject& root) {
  using namespace LumoraEngine::Localization;
  qe::GameObject& panel = *Panel(root);
  // Rounds up, so an odd count leaves the last column one short: 7 languages would give 4 rows,
  // then 3.
  const int rows = (kLanguageCount + kColumns - 1) / kColumns;
  SetPanelHeight(root, kListTop + rows * kRowPitch + 56);
  auto& list = qe::CreateUIObject("TransList", panel,
                                  UIPlacement::At({0.5f, 1}, {0, -kListTop}, {kColumns * kColumnPitch - kColumnGap, rows * kRowPitch}));
  list.GetComponent<qe::RectTransform>()->pivot = {0.5f, 1};
  // Column by column, in the order of the enumeration: English first.
  for (int i = 0; i < kLanguageCount; ++i) {
    const Language language = AllLanguages()[static_cast<std::size_t>(i)];
    const std::string name = ToString(language);
    const int column = i / rows, row = i % rows;
    // Offsets are from the list's top middle to the middle of an entry: the two columns fall at
    // -210 and 210, the first rows at -42 and -126.
    const qe::Vec2 at{(static_cast<float>(column) - (kColumns - 1) / 2.f) * kColumnPitch,
                      -kRowPitch * (static_cast<float>(row) + 0.5f)};
    qe::Button& entry = qe::CreateButton(name, list, UIPlacement::At({0.5f, 1}, at, {kEntryWidth, kEntryHeight}), "", kRow,
                                         kInk, 10, 22);
    // The button's own label is hidden because the name is drawn by a separate text beside the
    // flag.
    if (qe::Transform* empty = entry.transform().Find("Text")) empty->gameObject().SetActive(false);
    auto& flag = qe::CreateImage("Flag", entry.gameObject(), UIPlacement::At({0, 0.5f}, {22, 0}, {66, 44}), Color::White(), 6);
    // The whole path is lowered, folder included: a language named "English" is looked up as
    // "flags/english_flag".
    flag.sprite = LocalizationResources::LoadTexture(Lower("Flags/" + name + "_FLAG"));
    // Neither the flag nor the name takes touches, so a tap on them counts for the entry.
    flag.raycastTarget = false;
    qe::UIText& label = qe::CreateText("Name", entry.gameObject(), UIPlacement::At({0, 0.5f}, {kNameLeft, 0}, {kNameWidth, 60}),
                                       NativeLanguageName(language), 36, kInk, qe::TextAnchor::MiddleLeft);
    label.bestFit = true;
    label.minSize = 22;
    label.maxSize = 36;
    label.wrap = false;
    label.raycastTarget = false;
    // The right inset comes to 400 - 104 - 282 = 14.
    StretchAcross(label.gameObject(), kNameLeft, kEntryWidth - kNameLeft - kNameWidth);
    // Each name in its own script's forms, whatever language the game speaks.
    if (language == Language::Chinese) label.hanVariant = qe::HanVariant::SimplifiedChinese;
    if (language == Language::ChineseTW) label.hanVariant = qe::HanVariant::TraditionalChinese;
    if (language == Language::Japanese) label.hanVariant = qe::HanVariant::Japanese;
    if (language == Language::Korean) label.hanVariant = qe::HanVariant::Korean;
    // This component holds the entry's language; the picture is the separate child object named
    // "Flag".
    entry.gameObject().AddComponent<Flag>().SetLanguage(language);
    entry.gameObject().AddComponent<RightToLeftMirror>();  // flag and name change sides
  }
  auto& shared = list.AddComponent<SharedTextSize>();  // one size for every language's name
  shared.labelName = "Name";
  shared.referenceWidth = kNameWidth;
  // The first column on the right in a right-to-left language; more columns where the
  // screen has room to the sides.
  auto& columns = list.AddComponent<ColumnList>();
  columns.columns = kColumns;
  columns.maxColumns = 4;
  columns.rowWidth = kEntryWidth;
  columns.rowPitch = kRowPitch;
  columns.columnGap = kColumnGap;
  // The part of an entry's width not open to the name: 400 - 282 = 118, which is the 104 on the
  // left plus the 14 on the right.
  columns.labelInset = kEntryWidth - kNameWidth;
  FitList(root, columns);
  auto& manager = root.AddComponent<Plus::TransManager>();
  // Stays null when the root has no "MainUI" child.
  manager.TransUI = root.transform().Find("MainUI") ? &root.transform().Find("MainUI")->gameObject() : nullptr;
  manager.TransList = &list;
  if (qe::Transform* close = panel.transform().Find("BtnCloseLanguage"))
    if (auto* b = close->gameObject().GetComponent<qe::Button>()) {
      // Drops the handlers the button already had, so that closing goes through the manager alone.
      // The captured reference is to the component on the root, not to a local, so it outlives
      // this function.
      b->onClick.Clear();
      b->onClick.Subscribe([&manager] { manager.Close(); });
    }
  return manager;
}

}  // namespace Tamarow::Quennel2_Velloran
