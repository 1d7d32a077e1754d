#pragma once
// Helpers for filling the pop-up windows: the panel of a window root, the window
// palette, and the buttons the windows use (round icon buttons, wide labelled ones).
#include <string>

#include "engine/core/math.h"
#include "game/flow/icons.h"

namespace qe {
class Button;
class GameObject;
class UIText;
}  // namespace qe

namespace Tamarow::Quennel2_Velloran {
class ColumnList;
}

namespace Tamarow::Quennel2_Velloran::WindowContent {

inline constexpr qe::Color kInk = qe::Color::Hex(0x1E2235);
inline constexpr qe::Color kSoftInk = qe::Color(0.118f, 0.133f, 0.208f, 0.7f);
inline constexpr qe::Color kButton = qe::Color::Hex(0x2E3452);
inline constexpr qe::Color kGreen = qe::Color::Hex(0x38D9A9);
inline constexpr qe::Color kAccent = qe::Color::Hex(0xFF6B6B);
inline constexpr qe::Color kRow = qe::Color::Hex(0xEFE8DF);
inline constexpr qe::Color kRowChosen = qe::Color::Hex(0xC9F2E4);

/// The sliding panel of a window root (root/MainUI/Window), or null.
qe::GameObject* Panel(qe::GameObject& root);
/// Resizes the panel, keeping it centred.
void SetPanelHeight(qe::GameObject& root, float height);
/// Makes a child of a row stretch with the row's width, `left` and `right` canvas units in
/// from its edges (its height and vertical place stay).
void StretchAcross(qe::GameObject& child, float left, float right);
/// The window's fit lays out `list` (its columns and row width) for the room the screen has.
void FitList(qe::GameObject& root, ColumnList& list);
/// Makes `text` show the text of `key` in the current language, following changes.
void Localize(qe::UIText& text, const char* key);
/// A round button with an icon and no label.
qe::Button& IconButton(const std::string& name, qe::GameObject& parent, qe::Vec2 anchor, qe::Vec2 position, float size,
                       Icon icon, qe::Color back);
/// A wide rounded button: an icon at its start and a localized label filling the rest
/// (the label shrinks to fit long translations).
qe::Button& LabelButton(const std::string& name, qe::GameObject& parent, qe::Vec2 position, qe::Vec2 size, Icon icon,
                        const char* textKey, const std::string& fallback, qe::Color back);

}  // namespace Tamarow::Quennel2_Velloran::WindowContent
