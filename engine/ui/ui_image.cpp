/*
 * Draws a plain or pictured rectangle, possibly partly filled, for one layout node. Draw works in
 * screen pixels and has two routes: straight-edged shapes are cut directly from the rectangle,
 * while rounded, circular or radially cut ones go through a picture kept in the component and
 * baked again only when its inputs differ.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"

namespace qe {

namespace {

/// Largest picture side made for a shape; bigger shapes are drawn from a smaller picture.
constexpr int kMaxBakeSide = 2048;

}  // namespace

// The baked picture and its keys are left at their defaults. A new setting must be added to this
// list, or copies lose it.
UIImage::UIImage(const UIImage& other)
    : ComponentOf<UIImage, UIGraphic>(other),
      sprite(other.sprite),
      type(other.type),
      fillMethod(other.fillMethod),
      fillOrigin(other.fillOrigin),
      fillClockwise(other.fillClockwise),
      shape(other.shape),
      cornerRadius(other.cornerRadius),
      m_fillAmount(other.m_fillAmount) {}

// NaN is tested first because clamp's comparisons are all false for it and would let it through.
void UIImage::SetFillAmount(float amount) { m_fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

void UIImage::Draw(UIDrawContext& ctx, const UINode& node, Color tint) {
  const float s = node.canvasScale;
  const float w = node.rect.width * s, h = node.rect.height * s;
  // Written as a negation so that NaN sizes are rejected too.
  if (!(w > 0 && h > 0)) return;
  const bool filled = type == Type::Filled;
  const float fill = filled ? m_fillAmount : 1.0f;
  if (fill <= 0) return;
  const Color c = color * tint;
  if (c.a <= 0) return;
  const Image* pic = sprite && !sprite->Empty() ? sprite.get() : nullptr;
  const PxRect full{node.rect.x * s, node.rect.y * s, w, h};
  Renderer& r = ctx.renderer;
  r.PushTransform(PixelSpaceOf(node));

  const bool rounded = shape == ImageShape::Circle || cornerRadius > 0;
  const bool radial = filled && fillMethod == FillMethod::Radial360 && fill < 1;
  if (!rounded && !radial) {
    // Straight edges: the fill just cuts the rectangle (and the picture with it).
    PxRect part = full;
    PxRect source{0, 0, 1, 1};
    if (filled && fill < 1) {
      if (fillMethod == FillMethod::Horizontal) {
        part.w = w * fill;
        source.w = fill;
        // From the far side the same share is cut from the end: w 200 at fill 0.25 draws the last
        // 50 pixels, with source.x at 0.75.
        if (fillOrigin == 1) {
          part.x = full.x + w - part.w;
          source.x = 1 - fill;
        }
      } else {
        part.h = h * fill;
        source.h = fill;
        if (fillOrigin == 1) {
          part.y = full.y + h - part.h;
          source.y = 1 - fill;
        }
      }
    }
    if (pic) {
      r.DrawImage(*pic, SpriteQuad{{part.x + part.w * 0.5f, part.y + part.h * 0.5f}, part.w, part.h, 0, source},
                  ToRColor(c));
    } else {
      r.FillRect(part, ToRColor(c));
    }
    r.PopTransform();
    return;
  }

  // Curved edges or a radial cut: a picture of the shape at screen resolution, made again
  // only when the shape, its size or the fill changes.
  const float shrink = std::min(1.0f, kMaxBakeSide / std::max(w, h));
  // Both sides shrink alike, so 4096 by 1024 is baked at 2048 by 512 and stretched back when
  // drawn.
  ShapeParams params;
  params.width = std::max(1, static_cast<int>(std::ceil(w * shrink)));
  params.height = std::max(1, static_cast<int>(std::ceil(h * shrink)));
  params.shape = shape;
  params.cornerRadius = cornerRadius * s * shrink;
  params.filled = filled;
  params.fillMethod = fillMethod;
  params.fillOrigin = fillOrigin;
  params.fillClockwise = fillClockwise;
  params.fillAmount = fill;
  params.sprite = pic;
  const std::uint64_t picId = pic ? pic->id : 0;
  const std::uint32_t picVersion = pic ? pic->version : 0;
  // The id and version catch a sprite that has changed behind the same pointer. Colour is not part
  // of the key, as it is applied when drawing, so a fade reuses the picture.
  if (m_baked.Empty() || !(params == m_bakedParams) || picId != m_bakedSpriteId || picVersion != m_bakedSpriteVersion) {
    BakeShape(params, m_baked);
    ++m_baked.version;
    m_bakedParams = params;
    m_bakedSpriteId = picId;
    m_bakedSpriteVersion = picVersion;
  }
  r.DrawImage(m_baked, SpriteQuad{{full.x + w * 0.5f, full.y + h * 0.5f}, w, h}, ToRColor(c));
  r.PopTransform();
}

}  // namespace qe
