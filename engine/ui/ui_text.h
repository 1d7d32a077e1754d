#pragma once
// A text in a rectangle, drawn through the engine's text renderer, so every script the
// bundled fonts cover renders (shaping, right-to-left runs, Han forms by language).
// Glyphs are made at screen resolution: fontSize canvas units times the canvas scale.
#include <memory>
#include <string>

#include "engine/render/image.h"
#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_types.h"

namespace qe {

class TextRenderer;

class UIText : public ComponentOf<UIText, UIGraphic> {
 public:
  UIText();
  /// Copies the settings; the copy renders its own picture.
  UIText(const UIText& other);

  std::string text;        ///< UTF-8
  int fontSize = 14;       ///< canvas units (the em size)
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;        ///< break lines to the rectangle's width
  float lineSpacing = 1.0f;
  /// Which forms Han characters take (the language the text is in).
  HanVariant hanVariant = HanVariant::Auto;
  /// Shrinks or grows the size, between minSize and maxSize, to the largest that fits the rectangle.
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;

  void Draw(UIDrawContext& ctx, const UINode& node, Color tint) override;

  /// The size in pixels the last draw rendered glyphs at (after best fit); 0 before any.
  int renderedPixelSize() const { return m_key.pixelSize; }
  /// The size in canvas units a draw picks in a box of `boxW` x `boxH` pixels at
  /// `canvasScale` pixels per unit: fontSize, or best fit's choice between minSize and
  /// maxSize (lists that share one size ask every row).
  int FittedSize(TextRenderer& tr, float canvasScale, float boxW, float boxH) const;
  /// The picture of the last draw (white glyphs with alpha); null before any.
  const std::shared_ptr<const Image>& renderedImage() const { return m_image; }

 private:
  struct Key {
    std::string text;
    int pixelSize = 0;
    int fontSize = 0, minSize = 0, maxSize = 0;
    int boxWidth = 0, boxHeight = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false, bestFit = false;
    float lineSpacing = 1;
    float canvasScale = 0;
    HanVariant han = HanVariant::Auto;
    TextRenderer* renderer = nullptr;
  };
  bool KeyMatches(TextRenderer& tr, float canvasScale, int boxW, int boxH) const;
  TextStyle StyleFor(int boxWidth) const;
  void Refresh(TextRenderer& tr, float canvasScale, float boxW, float boxH);

  Key m_key;
  std::shared_ptr<const Image> m_image;
};

/// The language tag the text renderer reads Han forms from ("zh-Hans", "ja", ... or "").
const char* HanLanguageTag(HanVariant variant);

/// Places a block of text (white glyphs) inside `area` (pixels, in the renderer's current
/// space) by `anchor` and draws it tinted. `snap` rounds the corner to whole pixels, for
/// crisp glyphs when the current transform is a plain translation.
void DrawTextBlock(Renderer& r, const Image& block, const PxRect& area, TextAnchor anchor, RColor color, bool snap);

}  // namespace qe
