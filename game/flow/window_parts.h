#pragma once
// The pieces every pop-up window and menu of the game is built from: the palette, a
// localized text, a round icon button, the window frame that slides with the shared
// animation, and its close button.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/ui/ui_factory.h"
#include "game/flow/icons.h"

namespace qe {
class Button;
class UIImage;
class UIText;
}  // namespace qe

namespace Tamarow::Quennel2_Velloran {

class WindowAnimeManager;

namespace Palette {
inline constexpr qe::Color kInk = qe::Color::Hex(0x1E2235);
inline constexpr qe::Color kPanel = qe::Color::Hex(0xFBF7F2);
inline constexpr qe::Color kMenuBack = qe::Color(0.118f, 0.133f, 0.208f, 0.94f);
inline constexpr qe::Color kAccent = qe::Color::Hex(0xFF6B6B);
inline constexpr qe::Color kButton = qe::Color::Hex(0x2E3452);
inline constexpr qe::Color kGreen = qe::Color::Hex(0x38D9A9);
inline constexpr qe::Color kGold = qe::Color::Hex(0xFFC94D);
}  // namespace Palette

/// The layout size every canvas of the game is made for.
inline constexpr qe::Vec2 kReferenceResolution{1080, 1920};

/// The text of `key` in the current language, following language changes.
void Localize(qe::UIText& text, const char* key);
/// A canvas made for the reference resolution that fits the screen.
qe::GameObject& Canvas(qe::Engine& e, const char* name, int order);
qe::UIImage& IconOn(qe::GameObject& parent, const char* name, Icon icon, float size, qe::Color color);
/// A round button with an icon and no label.
qe::Button& IconButton(const char* name, qe::GameObject& parent, const qe::UIPlacement& at, Icon icon, qe::Color back,
                       qe::Color ink = qe::Color::White());
/// The label of a button made by qe::CreateButton, localized by `key`.
void LocalizeLabel(qe::Button& button, const char* key);

/// A window: a root that stays active with its manager, the full-screen backdrop
/// (MainUI, hidden until opened) and the panel that slides.
struct WindowParts {
  qe::GameObject* root;
  qe::GameObject* main;
  qe::GameObject* panel;
  WindowAnimeManager* anime;
};

/// A window's title, localized by `titleKey`: centred in the panel's top row within the
/// width the close button leaves free, wrapping and shrinking until it fits.
qe::UIText& WindowTitle(qe::GameObject& panel, const char* title, const char* titleKey);
/// `titleKey` names the title's text in the tables; without one the title is an icon.
WindowParts Window(qe::GameObject& canvas, const char* name, const char* title, float height, const char* titleKey,
                   Icon titleIcon = Icon::Settings);
qe::Button& CloseButton(const std::string& name, qe::GameObject& panel);

}  // namespace Tamarow::Quennel2_Velloran
