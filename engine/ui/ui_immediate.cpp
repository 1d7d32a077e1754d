/*
 * Passes immediate boxes and labels to the current UISystem, which queues them for drawing. With
 * no current system, Box and Label do nothing and CalcSize returns just the padding.
 */
#include "engine/ui/ui_immediate.h"

#include "engine/ui/ui_system.h"

namespace qe {

const UIBoxStyle& UIImmediate::DefaultBoxStyle() {
  static const UIBoxStyle kStyle;
  return kStyle;
}

const UIBoxStyle& UIImmediate::DefaultLabelStyle() {
  static const UIBoxStyle kStyle = [] {
    UIBoxStyle s;
    s.background = Color::Clear();
    s.alignment = TextAnchor::UpperLeft;
    s.padding = {2, 2, 2, 2};
    s.border = {};
    s.wordWrap = true;
    return s;
  }();
  return kStyle;
}

void UIImmediate::Box(const UIRect& rect, std::string_view text, const UIBoxStyle& style) {
  // The last argument turns the background on. Label passes false, so there the style's background
  // colour has no effect.
  if (UISystem* ui = UISystem::Current()) ui->QueueBox(rect, text, style, true);
}

void UIImmediate::Label(const UIRect& rect, std::string_view text, const UIBoxStyle& style) {
  if (UISystem* ui = UISystem::Current()) ui->QueueBox(rect, text, style, false);
}

Vec2 UIImmediate::CalcSize(std::string_view text, const UIBoxStyle& style) {
  if (UISystem* ui = UISystem::Current()) return ui->MeasureBox(text, style);
  return {static_cast<float>(style.padding.horizontal()), static_cast<float>(style.padding.vertical())};
}

}  // namespace qe
