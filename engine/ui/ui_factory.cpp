/*
 * Builds canvases, single graphics and complete controls as object trees. CreateUIObject copies a
 * placement onto a new RectTransform, the image and text builders add one graphic to such an
 * object, and the button, slider and toggle builders combine these pieces and point the control at
 * the parts it tints or moves.
 */
#include "engine/ui/ui_factory.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace qe {

UIPlacement UIPlacement::Stretch(float inset) {
  UIPlacement p;
  p.anchorMin = {0, 0};
  p.anchorMax = {1, 1};
  // sizeDelta is added to the span between the anchors, so a negative size shrinks it. With inset
  // 10 in a 200-wide parent the width is 200 - 20 = 180, and the centred pivot leaves 10 on both
  // sides.
  p.size = {-2 * inset, -2 * inset};
  return p;
}

UIPlacement UIPlacement::At(Vec2 anchor, Vec2 position, Vec2 size) {
  UIPlacement p;
  // With the pivot on the anchor, {0, 0.5} and position zero set the object's left edge against
  // the parent's left edge whatever its size.
  p.anchorMin = p.anchorMax = p.pivot = anchor;
  p.position = position;
  p.size = size;
  return p;
}

GameObject& CreateCanvas(Engine& engine, std::string name, Vec2 referenceResolution, float matchWidthOrHeight,
                         int sortingOrder) {
  GameObject& obj = engine.CreateGameObject(std::move(name));
  obj.AddComponent<Canvas>().sortingOrder = sortingOrder;
  auto& scaler = obj.AddComponent<CanvasScaler>();
  scaler.referenceResolution = referenceResolution;
  scaler.SetMatchWidthOrHeight(matchWidthOrHeight);
  return obj;
}

GameObject& CreateUIObject(std::string name, GameObject& parent, const UIPlacement& placement) {
  GameObject& obj = parent.engine().CreateGameObject(std::move(name), &parent.transform());
  auto& rt = obj.AddComponent<RectTransform>();
  rt.anchorMin = placement.anchorMin;
  rt.anchorMax = placement.anchorMax;
  rt.pivot = placement.pivot;
  rt.anchoredPosition = placement.position;
  rt.sizeDelta = placement.size;
  return obj;
}

UIImage& CreateImage(std::string name, GameObject& parent, const UIPlacement& placement, Color color,
                     float cornerRadius) {
  auto& img = CreateUIObject(std::move(name), parent, placement).AddComponent<UIImage>();
  img.color = color;
  img.cornerRadius = cornerRadius;
  return img;
}

UIText& CreateText(std::string name, GameObject& parent, const UIPlacement& placement, std::string text, int fontSize,
                   Color color, TextAnchor alignment) {
  auto& t = CreateUIObject(std::move(name), parent, placement).AddComponent<UIText>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = alignment;
  return t;
}

Button& CreateButton(std::string name, GameObject& parent, const UIPlacement& placement, std::string label,
                     Color background, Color textColor, int fontSize, float cornerRadius) {
  UIImage& img = CreateImage(std::move(name), parent, placement, background, cornerRadius);
  auto& button = img.gameObject().AddComponent<Button>();
  button.targetGraphic = &img;
  UIText& text = CreateText("Text", img.gameObject(), UIPlacement::Stretch(), std::move(label), fontSize, textColor);
  // Leaves the button's own image as the hit. A press on the label would still climb to the Button
  // through its parent.
  text.raycastTarget = false;
  return button;
}

Slider& CreateSlider(std::string name, GameObject& parent, const UIPlacement& placement, Color track, Color fill,
                     Color handle) {
  GameObject& root = CreateUIObject(std::move(name), parent, placement);
  // The parts are sized from size.y, which is the real height only when the vertical anchors
  // coincide.
  const float h = placement.size.y;
  // A height of 40 gives a bar of 12; a height of 10 would give 3 and is raised to 4.
  const float bar = std::max(4.0f, h * 0.3f);
  UIPlacement barPlace;
  barPlace.anchorMin = {0, 0.5f};
  barPlace.anchorMax = {1, 0.5f};
  barPlace.size = {0, bar};
  CreateImage("Background", root, barPlace, track, bar * 0.5f);

  UIPlacement areaPlace = barPlace;
  GameObject& fillArea = CreateUIObject("Fill Area", root, areaPlace);
  UIImage& fillImg = CreateImage("Fill", fillArea, UIPlacement::Stretch(), fill, bar * 0.5f);
  fillImg.raycastTarget = false;

  UIPlacement slidePlace;
  slidePlace.anchorMin = {0, 0};
  slidePlace.anchorMax = {1, 1};
  slidePlace.size = {0, 0};
  GameObject& slideArea = CreateUIObject("Handle Slide Area", root, slidePlace);
  UIPlacement handlePlace;
  handlePlace.anchorMin = {0, 0};
  handlePlace.anchorMax = {0, 1};
  // As wide as the slider is high, and stretched over that height, so the box is square and the
  // Circle shape comes out round.
  handlePlace.size = {h, 0};
  UIImage& handleImg = CreateImage("Handle", slideArea, handlePlace, handle);
  handleImg.shape = ImageShape::Circle;

  auto& slider = root.AddComponent<Slider>();
  slider.fillRect = fillImg.gameObject().GetComponent<RectTransform>();
  slider.handleRect = handleImg.gameObject().GetComponent<RectTransform>();
  slider.targetGraphic = &handleImg;
  // Needs both rects set above. It places the fill and handle for the starting value without
  // waiting for a layout pass.
  slider.UpdateVisuals();
  return slider;
}

Toggle& CreateToggle(std::string name, GameObject& parent, const UIPlacement& placement, std::string label, Color box,
                     Color check, Color textColor, int fontSize) {
  GameObject& root = CreateUIObject(std::move(name), parent, placement);
  const float side = placement.size.y;
  UIImage& bg = CreateImage("Background", root, UIPlacement::At({0, 0.5f}, {0, 0}, {side, side}), box, side * 0.2f);
  // An inset of 0.2 on each side leaves the mark 0.6 of the box: 30 in a box of 50.
  UIImage& mark = CreateImage("Checkmark", bg.gameObject(), UIPlacement::Stretch(side * 0.2f), check, side * 0.12f);
  mark.raycastTarget = false;
  UIPlacement labelPlace = UIPlacement::Stretch();
  // Leaves room for the box plus a gap. In a 300 by 50 toggle the label is 300 - 60 = 240 wide
  // with its centre at 150 + 30 = 180, so it spans 60 to 300, 10 past the box.
  labelPlace.position = {side * 0.6f, 0};
  labelPlace.size = {-side * 1.2f, 0};
  // The label takes presses too, so tapping the words flips the toggle.
  CreateText("Label", root, labelPlace, std::move(label), fontSize, textColor, TextAnchor::MiddleLeft);
  auto& toggle = root.AddComponent<Toggle>();
  toggle.targetGraphic = &bg;
  toggle.graphic = &mark;
  return toggle;
}

}  // namespace qe
