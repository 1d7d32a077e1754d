/*
 * Turns a string into one picture of glyphs, keeps that picture between frames and places it in a
 * rectangle. Each draw scales the node's rectangle to pixels, asks for the picture to be renewed
 * if a setting, the box, the scale or the renderer has changed, and then aligns and tints it. Best
 * fit measures with the same style and pixel rounding as the final rendering, so the size it picks
 * is the size that gets rendered.
 */
#include "engine/ui/ui_text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/text/text_renderer.h"

namespace qe {

const char* HanLanguageTag(HanVariant variant) {
  switch (variant) {
    case HanVariant::SimplifiedChinese: return "zh-Hans";
    case HanVariant::TraditionalChinese: return "zh-Hant";
    case HanVariant::Japanese: return "ja";
    case HanVariant::Korean: return "ko";
    case HanVariant::Auto: break;
  }
  return "";
}

UIText::UIText() { color = Color(0.196f, 0.196f, 0.196f); }

// The cached key and picture are left at their defaults, so the copy finds no picture on its first
// draw and renders one. A new setting has to be added to this list by hand, and to Key and
// KeyMatches if it affects the picture.
UIText::UIText(const UIText& other)
    : ComponentOf<UIText, UIGraphic>(other),
      text(other.text),
      fontSize(other.fontSize),
      alignment(other.alignment),
      wrap(other.wrap),
      lineSpacing(other.lineSpacing),
      hanVariant(other.hanVariant),
      bestFit(other.bestFit),
      minSize(other.minSize),
      maxSize(other.maxSize) {}

// Space y grows upward, so lower text keeps area.y and upper text adds the whole slack. With an
// area 100 high and a block 30 high the offsets are 70 for upper, 35 for middle and 0 for lower. A
// block taller than the area gives a negative slack: upper text stays flush with the top and
// spills out below.
void DrawTextBlock(Renderer& r, const Image& block, const PxRect& area, TextAnchor anchor, RColor color, bool snap) {
  if (block.Empty()) return;
  const auto bw = static_cast<float>(block.width), bh = static_cast<float>(block.height);
  float x = area.x, y = area.y;
  switch (HorizontalIndex(anchor)) {
    case 1: x += (area.w - bw) * 0.5f; break;
    case 2: x += area.w - bw; break;
    default: break;
  }
  switch (VerticalIndex(anchor)) {
    case 0: y += area.h - bh; break;
    case 1: y += (area.h - bh) * 0.5f; break;
    default: break;
  }
  if (snap) {
    x = std::round(x);
    y = std::round(y);
  }
  r.DrawTextRun(block, {x, y}, color);
}

// The string comes last, so a changed number ends the comparison before the text is read.
// pixelSize is left out because it follows from the other fields.
bool UIText::KeyMatches(TextRenderer& tr, float canvasScale, int boxW, int boxH) const {
  const Key& k = m_key;
  return k.renderer == &tr && k.canvasScale == canvasScale && k.boxWidth == boxW && k.boxHeight == boxH &&
         k.fontSize == fontSize && k.minSize == minSize && k.maxSize == maxSize && k.alignment == alignment &&
         k.wrap == wrap && k.bestFit == bestFit && k.lineSpacing == lineSpacing && k.han == hanVariant &&
         k.text == text;
}

TextStyle UIText::StyleFor(int boxWidth) const {
  TextStyle style;
  style.language = HanLanguageTag(hanVariant);
  // 0 is the value for unwrapped text, so a box narrower than one pixel is raised to 1 to stay
  // distinct from it.
  style.wrapWidth = wrap ? std::max(1, boxWidth) : 0;
  style.lineSpacing = std::isfinite(lineSpacing) && lineSpacing > 0 ? lineSpacing : 1.0f;
  const int h = HorizontalIndex(alignment);
  style.align = h == 0 ? TextAlign::Left : (h == 1 ? TextAlign::Center : TextAlign::Right);
  return style;
}

// The search relies on a larger size not measuring smaller. With sizes 10 to 40 it tries 25 first,
// then 33 if that fits or 17 if it does not.
int UIText::FittedSize(TextRenderer& tr, float canvasScale, float boxW, float boxH) const {
  if (!bestFit) return std::max(fontSize, 1);
  TextStyle style = StyleFor(static_cast<int>(boxW));
  auto toPixels = [&](int units) { return std::max(1, static_cast<int>(std::lround(units * canvasScale))); };
  // The largest size that fits, found by halving the range of sizes.
  int lo = std::max(1, std::min(minSize, maxSize)), hi = std::max(lo, maxSize);
  // Stays the answer when no size fits, so the text may then overflow the box.
  int fitted = lo;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    style.pixelSize = toPixels(mid);
    const TextExtent e = tr.Measure(text, style);
    if (e.width <= boxW + 0.5f && e.height <= boxH + 0.5f) {
      fitted = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return fitted;
}

void UIText::Refresh(TextRenderer& tr, float canvasScale, float boxW, float boxH) {
  // Compared field by field, so an unchanged text costs no copy in a steady frame.
  if (m_image && KeyMatches(tr, canvasScale, static_cast<int>(boxW), static_cast<int>(boxH))) return;
  // The values follow the declaration order of Key. The 0 holds the place of pixelSize until the
  // fitted size is known below.
  Key key{text, 0, fontSize, minSize, maxSize, static_cast<int>(boxW), static_cast<int>(boxH), alignment, wrap,
          bestFit, lineSpacing, canvasScale, hanVariant, &tr};
  TextStyle style = StyleFor(key.boxWidth);
  const int pixelSize = std::max(1, static_cast<int>(std::lround(FittedSize(tr, canvasScale, boxW, boxH) * canvasScale)));
  style.pixelSize = pixelSize;
  key.pixelSize = pixelSize;
  m_image = tr.Render(text, style);
  m_key = std::move(key);
}

void UIText::Draw(UIDrawContext& ctx, const UINode& node, Color tint) {
  if (text.empty() || !ctx.text) return;
  const float s = node.canvasScale;
  const float w = node.rect.width * s, h = node.rect.height * s;
  Refresh(*ctx.text, s, w, h);
  const Color c = color * tint;
  // Tested after Refresh, so a fully transparent text still has an up-to-date picture and pixel
  // size.
  if (!m_image || m_image->Empty() || c.a <= 0) return;

  const Affine2 m = PixelSpaceOf(node);
  const PxRect area{node.rect.x * s, node.rect.y * s, w, h};
  Renderer& r = ctx.renderer;
  if (m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1) {
    // A plain translation: draw in screen pixels, snapped, for crisp glyphs.
    DrawTextBlock(r, *m_image, {area.x + m.tx, area.y + m.ty, w, h}, alignment, ToRColor(c), true);
    return;
  }
  // Under rotation or scale the area stays untransformed and the renderer applies the matrix.
  // Rounding here would not land on screen pixels, so snapping is off.
  r.PushTransform(m);
  DrawTextBlock(r, *m_image, area, alignment, ToRColor(c), false);
  r.PopTransform();
}

}  // namespace qe
