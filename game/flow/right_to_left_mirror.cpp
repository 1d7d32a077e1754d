/*
 * Keeps a row's layout facing the way the current language reads. LateUpdate compares the language
 * with m_mirrored, the record of how the row is laid out now, and calls Flip on a mismatch. Flip
 * changes the children in place and is its own inverse, so no copy of the original layout is kept.
 */
#include "game/flow/right_to_left_mirror.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"
#include "framework/localization/kova_localization.h"

namespace Tamarow::Quennel2_Velloran {

namespace {
// Centred anchors fall to the default and stay as they are.
qe::TextAnchor Mirrored(qe::TextAnchor a) {
  using A = qe::TextAnchor;
  switch (a) {
    case A::UpperLeft: return A::UpperRight;
    case A::UpperRight: return A::UpperLeft;
    case A::MiddleLeft: return A::MiddleRight;
    case A::MiddleRight: return A::MiddleLeft;
    case A::LowerLeft: return A::LowerRight;
    case A::LowerRight: return A::LowerLeft;
    default: return a;
  }
}
}  // namespace

bool RightToLeftMirror::CurrentIsRightToLeft() {
  using LumoraEngine::Localization::KovaLocalization;
  using LumoraEngine::Localization::Language;
  return KovaLocalization::CurrentLanguage() == Language::Arabic;  // the one such language of the 34
}

void RightToLeftMirror::OnCloned(const qe::CloneMap& map) { keepAlignment = map.Map(keepAlignment); }

void RightToLeftMirror::LateUpdate() {
  if (CurrentIsRightToLeft() != m_mirrored) Flip();
}

void RightToLeftMirror::Flip() {
  // One flag stands for the whole row, so a child added after a flip is not brought into line with
  // the others.
  m_mirrored = !m_mirrored;
  for (qe::Transform* child : transform().children()) {
    qe::GameObject& obj = child->gameObject();
    if (auto* rt = obj.GetComponent<qe::RectTransform>()) {
      // Both are copied first, since each new anchor needs the other's old value. A span of 0 to
      // 0.25 becomes 0.75 to 1, with min still below max.
      const qe::Vec2 min = rt->anchorMin, max = rt->anchorMax;
      rt->anchorMin.x = 1 - max.x;
      rt->anchorMax.x = 1 - min.x;
      rt->pivot.x = 1 - rt->pivot.x;
      rt->anchoredPosition.x = -rt->anchoredPosition.x;
    }
    if (auto* slider = obj.GetComponent<qe::Slider>()) {
      using D = qe::Slider::Direction;
      // Directions other than these two are left alone.
      if (slider->direction == D::LeftToRight) {
        slider->direction = D::RightToLeft;
      } else if (slider->direction == D::RightToLeft) {
        slider->direction = D::LeftToRight;
      }
    }
    // A text whose side the row's own code sets (a mission's label) is left to it.
    if (auto* text = obj.GetComponent<qe::UIText>(); text && text != keepAlignment) text->alignment = Mirrored(text->alignment);
  }
}

}  // namespace Tamarow::Quennel2_Velloran
