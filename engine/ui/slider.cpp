/*
 * Keeps a value within its limits and mirrors it in the fill and handle rectangles. Presses and
 * drags become a fraction of the track, which passes through SetNormalizedValue and SetValue to
 * Constrain; a changed value then updates the visuals and raises onValueChanged.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_layout.h"

namespace qe {

namespace {

bool Horizontal(Slider::Direction d) {
  return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft;
}
bool Reversed(Slider::Direction d) {
  return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}

}  // namespace

float Slider::Constrain(float v) const {
  // Not-a-number keeps the current value, so SetValue sees no change and raises nothing.
  if (std::isnan(v)) return m_value;
  // The limits may be given in descending order, but std::clamp needs them ascending.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float v) {
  const float c = Constrain(v);
  if (c == m_value) return;
  m_value = c;
  // The value and visuals are updated before the event, so handlers see both in their new state.
  UpdateVisuals();
  onValueChanged.Invoke(m_value);
}

void Slider::SetValueWithoutNotify(float v) {
  m_value = Constrain(v);
  // Unlike SetValue, this refreshes the visuals even when the value is unchanged.
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // Descending limits work too: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
  return std::clamp((m_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
  if (std::isnan(t)) return;
  SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const int axis = Horizontal(direction) ? 0 : 1;
  const bool rev = Reversed(direction);
  // Writes one axis only, leaving the anchors across the slider as they were.
  auto set = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  if (fillRect) {
    UIImage* img = fillRect->gameObject().GetComponent<UIImage>();
    if (img && img->type == UIImage::Type::Filled) {
      img->SetFillAmount(t);
    } else {
      set(fillRect->anchorMin, rev ? 1 - t : 0);
      set(fillRect->anchorMax, rev ? 1 : t);
    }
  }
  if (handleRect) {
    set(handleRect->anchorMin, rev ? 1 - t : t);
    set(handleRect->anchorMax, rev ? 1 - t : t);
  }
}

void Slider::SetFromScreen(Vec2 screenPoint, Vec2 screenSize) {
  const GameObject* area = &gameObject();
  // The track is the parent of the handle, or else of the fill, because their anchors are
  // fractions of that rectangle.
  if (handleRect && handleRect->transform().parent()) {
    area = &handleRect->transform().parent()->gameObject();
  } else if (fillRect && fillRect->transform().parent()) {
    area = &fillRect->transform().parent()->gameObject();
  }
  const auto node = LayoutOf(*area, screenSize);
  if (!node) return;
  const auto local = node->FromScreen(screenPoint);
  if (!local) return;
  const bool horizontal = Horizontal(direction);
  const float span = horizontal ? node->rect.width : node->rect.height;
  if (!(span > 0)) return;
  float t = horizontal ? (local->x - node->rect.x) / span : (local->y - node->rect.y) / span;
  t = std::clamp(t, 0.0f, 1.0f);
  // Undoes the mirroring of UpdateVisuals: a right-to-left press at 0.2 sets 0.8, which puts the
  // handle's anchor back at 0.2.
  SetNormalizedValue(Reversed(direction) ? 1 - t : t);
}

void Slider::OnPointerDown(Vec2 screenPoint, Vec2 screenSize) { SetFromScreen(screenPoint, screenSize); }
void Slider::OnDrag(Vec2 screenPoint, Vec2 screenSize) { SetFromScreen(screenPoint, screenSize); }

void Slider::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  fillRect = map.Map(fillRect);
  handleRect = map.Map(handleRect);
}

}  // namespace qe
