// Draws a menu-like canvas with the software renderer and saves it as PNG pictures:
// the menu alone, and the menu under a semi-transparent pop-up window with its backdrop.
//   ui-demo [output-folder]   (default: the current folder)
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/png_writer.h"
#include "engine/render/software_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_immediate.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"

namespace {

using qe::Color;
using qe::UIPlacement;
using qe::Vec2;

// Pixel size of the pictures, equal to the size that both canvases are created with, and also the
// base for placing the toast.
constexpr int kWidth = 1080, kHeight = 1920;

// Fills the first canvas with the menu. The widgets belong to the engine's canvas, so nothing is
// returned; local references serve only to adjust a widget after creation.
void BuildMenu(qe::Engine& engine) {
  auto& canvas = qe::CreateCanvas(engine, "IntroCanvas", {1080, 1920}, 0);
  qe::CreateImage("Background", canvas, UIPlacement::Stretch(), Color::Hex(0x1d2433)).raycastTarget = false;
  qe::CreateText("Title", canvas, UIPlacement::At({0.5f, 1}, {0, -220}, {900, 200}), "Quennel", 150,
                 Color::Hex(0xffd166));
  qe::CreateText("Level", canvas, UIPlacement::At({0.5f, 1}, {0, -430}, {900, 100}), "Lv 12", 70, Color::White());

  const char* labels[] = {"Play", "Missions", "Settings"};
  const Color colors[] = {Color::Hex(0x06d6a0), Color::Hex(0x118ab2), Color::Hex(0xef476f)};
  // The vertical offsets are 260, 70 and -120. A step of 190 with a height of 150 leaves 40 units
  // between neighbouring buttons.
  for (int i = 0; i < 3; ++i) {
    qe::CreateButton(std::string("button") + labels[i], canvas, UIPlacement::At({0.5f, 0.5f}, {0, 260.0f - i * 190}, {620, 150}),
                     labels[i], colors[i], Color::White(), 64, 40);
  }
  auto& slider = qe::CreateSlider("Volume", canvas, UIPlacement::At({0.5f, 0.5f}, {0, -380}, {620, 70}),
                                  Color::Hex(0x3a4459), Color::Hex(0xffd166), Color::White());
  slider.SetValue(0.6f);
  qe::CreateText("VolumeLabel", canvas, UIPlacement::At({0.5f, 0.5f}, {0, -310}, {620, 60}), "Volume", 44,
                 Color::Hex(0xc7d0e0), qe::TextAnchor::MiddleLeft);
  qe::CreateToggle("Vibration", canvas, UIPlacement::At({0.5f, 0.5f}, {0, -510}, {620, 80}), "Vibration",
                   Color::Hex(0x3a4459), Color::Hex(0x06d6a0), Color::White(), 48);

  // A radial timer and a line of other scripts, as the rest of the game shows them.
  auto& timer = qe::CreateImage("Timer", canvas, UIPlacement::At({0, 0}, {90, 90}, {140, 140}), Color::Hex(0xffd166));
  // The circle, the fill type and the origin work together with the amount set last, 0.7, to show
  // a partly elapsed dial.
  timer.shape = qe::ImageShape::Circle;
  timer.type = qe::UIImage::Type::Filled;
  timer.fillOrigin = qe::UIImage::kRadialTop;
  timer.SetFillAmount(0.7f);
  qe::CreateText("Scripts", canvas, UIPlacement::At({0.5f, 0}, {60, 110}, {760, 90}), "Play · العب الآن · ゲームを始める · खेलें",
                 40, Color::Hex(0xc7d0e0));
}

// Adds the pop-up on a second canvas and leaves the menu's canvas as it is, so the next frame
// contains both.
void BuildWindow(qe::Engine& engine) {
  auto& canvas = qe::CreateCanvas(engine, "WindowCanvas", {1080, 1920}, 0, 10);
  auto& backdrop = qe::CreateImage("MainUI", canvas, UIPlacement::Stretch(), Color(1, 0.88f, 0.78f, 0.5f));
  // The panel is a child of the backdrop, and the title, text and buttons are children of the
  // panel, so their placements are relative to the panel rather than the screen.
  auto& panel = qe::CreateImage("WindowUI", backdrop.gameObject(), UIPlacement::At({0.5f, 0.5f}, {0, 0}, {860, 900}),
                                Color::Hex(0x243047, 0.96f), 48);
  // The group is attached to the panel's own object, below the backdrop, so the backdrop's
  // half-transparent colour is set separately from it.
  panel.gameObject().AddComponent<qe::CanvasGroup>().alpha = 0.97f;
  qe::CreateText("Title", panel.gameObject(), UIPlacement::At({0.5f, 1}, {0, -110}, {700, 110}), "Unlock the next level",
                 60, Color::White());
  auto& body = qe::CreateText("Detail", panel.gameObject(), UIPlacement::At({0.5f, 1}, {0, -250}, {720, 360}),
                              "Watch a short video to skip this level and move on to the next one. Your progress is kept.",
                              44, Color::Hex(0xc7d0e0), qe::TextAnchor::UpperCenter);
  // The sentence is far too long for one line of the 720-unit box at size 44.
  body.wrap = true;
  qe::CreateButton("BtnWatch", panel.gameObject(), UIPlacement::At({0.5f, 0}, {0, 220}, {560, 140}), "Watch",
                   Color::Hex(0x06d6a0), Color::White(), 60, 70);
  auto& close = qe::CreateButton("BtnCloseUnlock", panel.gameObject(), UIPlacement::At({1, 1}, {-30, -30}, {90, 90}), "×",
                                 Color::Hex(0xef476f), Color::White(), 60);
  // Relies on CreateButton putting the button's UIImage on the same object that it returns.
  close.gameObject().GetComponent<qe::UIImage>()->shape = qe::ImageShape::Circle;
}

// Draws one complete frame of the current UI and writes it out. The frame is ended before the
// target's pixels are read, and the log line appears only after a successful write.
bool Save(qe::UISystem& ui, qe::SoftwareRenderer& target, const std::string& path) {
  target.BeginFrame({0, 0, 0, 1});
  ui.Render(target);
  target.EndFrame();
  if (!qe::WritePng(target.Target(), path)) return false;
  qe::LogInfo("ui-demo: wrote {}", path);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : ".";
  qe::Engine engine;
  auto& input = engine.AddSystem<qe::InputSystem>();
  // The input system gets the same dimensions as the render target, so both describe one screen.
  input.SetScreenSize({kWidth, kHeight});
  auto& ui = engine.AddSystem<qe::UISystem>(engine);
  qe::SoftwareRenderer target(kWidth, kHeight);

  BuildMenu(engine);
  // A toast as the framework draws it: an immediate box at the bottom centre.
  ui.onImmediateGui.Subscribe([] {
    qe::UIBoxStyle style = qe::UIImmediate::DefaultBoxStyle();
    style.fontSize = 36;
    style.alignment = qe::TextAnchor::MiddleCenter;
    style.padding = {24, 24, 14, 14};
    style.border = {18, 18, 18, 18};
    style.textColor = Color::White();
    const char* text = "Press again to Quit !";
    // Measured with the same style that draws the box, so font size, padding and border agree. A
    // box 400 wide would start at x 340, and its lower edge stays 300 pixels above the bottom
    // whatever its height.
    const Vec2 size = qe::UIImmediate::CalcSize(text, style);
    qe::UIImmediate::Box({(kWidth - size.x) / 2, kHeight - size.y - 300, size.x, size.y}, text, style);
  });
  // The menu has to be saved before the window is built, or the first picture would show the
  // pop-up as well. A failed write ends the program with code 1 and skips the second picture.
  if (!Save(ui, target, folder + "/ui_demo_menu.png")) return 1;
  BuildWindow(engine);
  if (!Save(ui, target, folder + "/ui_demo_window.png")) return 1;
  return 0;
}
