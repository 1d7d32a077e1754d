#pragma once
// A value between minValue and maxValue, set by pressing and dragging along the slider.
// The fill rectangle's anchors (or its fill amount, for a Filled image) and the handle's
// anchors follow the value; both are laid out inside their parents (the fill and handle
// areas), and a press maps to a value across the handle area (else the fill area, else
// the slider itself).
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace qe {

class RectTransform;

class Slider : public ComponentOf<Slider, Selectable> {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  RectTransform* fillRect = nullptr;
  RectTransform* handleRect = nullptr;
  Event<float> onValueChanged;

  float value() const { return m_value; }
  /// Clamped to the range (and rounded with wholeNumbers); raises onValueChanged when it changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  /// 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  /// Moves the fill and the handle to the value (the UI system also does it before each layout).
  void UpdateVisuals();

  void OnPointerDown(Vec2 screenPoint, Vec2 screenSize) override;
  void OnDrag(Vec2 screenPoint, Vec2 screenSize) override;
  bool WantsDrag() const override { return true; }
  void OnCloned(const CloneMap& map) override;

 private:
  float Constrain(float v) const;
  void SetFromScreen(Vec2 screenPoint, Vec2 screenSize);

  float m_value = 0;
};

}  // namespace qe
