#include "game/flow/banner_clearance.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_layout.h"
#include "game/flow/column_list.h"
#include "game/flow/shared_text_size.h"
#include "game/flow/window_parts.h"
#include "game/gameplay/game_links.h"

namespace Tamarow::Quennel2_Velloran {

qe::GameObject& CreateAboveBanner(qe::GameObject& canvas) {
  qe::GameObject& area = qe::CreateUIObject("AboveBanner", canvas, qe::UIPlacement::Stretch());
  area.AddComponent<BannerClearance>();
  return area;
}

void BannerClearance::OnCloned(const qe::CloneMap& map) {
  fit = map.Map(fit);
  list = map.Map(list);
}

void BannerClearance::LateUpdate() {
  auto* area = gameObject().GetComponent<qe::RectTransform>();
  if (!area) return;
  // Canvas units per screen pixel, read off the area as laid out now (laid out once, for
  // its rectangle and its corners); the full height is the area's plus what it keeps
  // free at the bottom.
  const auto node = qe::LayoutOf(gameObject(), qe::UIScreenSize());
  if (!node) return;
  const qe::UIRect own = node->rect;
  const float pixels = node->ToScreen({own.x, own.y + own.height}).y - node->ToScreen({own.x, own.y}).y;
  if (pixels <= 0 || own.height <= 0) return;
  const float unitsPerPixel = own.height / pixels;
  const qe::UIRect box{own.x, own.y, own.width, own.height + (fit ? 0 : area->offsetMin().y)};
  const int banner = GameLinks::BannerHeightPixels ? GameLinks::BannerHeightPixels() : 0;
  const float bannerUnits = static_cast<float>(banner) * unitsPerPixel;
  const float keep = bannerUnits + reserve;
  if (!fit) {
    area->SetOffsetMin({area->offsetMin().x, keep});
    return;
  }
  // A window's backdrop still covers the whole screen; its panel moves up and shrinks, or
  // grows where the screen has room to the sides.
  const float freeHeight = box.height - keep - 2 * kMargin;
  const float freeWidth = box.width - 2 * kMargin;
  // A panel without a list may change its own height (the rating window without its
  // never button); one with a list is sized here from its size as built.
  if (list && m_builtSize.x <= 0) {
    m_builtSize = fit->sizeDelta;
    if (const auto* rows = list->gameObject().GetComponent<qe::RectTransform>()) m_listAround = m_builtSize - rows->sizeDelta;
  }
  qe::Vec2 size = list ? m_builtSize : fit->sizeDelta;
  if (size.x <= 0 || size.y <= 0) return;
  // At most the size the portrait layout has when the shorter side takes the reference width.
  const float growth = std::max(1.f, std::min(box.width, box.height) / kReferenceResolution.x);
  auto scaleFor = [&](qe::Vec2 panel) {
    return std::clamp(std::min({freeHeight / panel.y, freeWidth / panel.x, growth}), 0.1f, growth);
  };
  float scale = scaleFor(size);
  if (list && (growth > 1 || m_arranged) && list->RowCount() > 0) {
    int columns = list->columns;
    float width = list->rowWidth;
    if (growth > 1) {
      // Rows may be narrower than built as far as their shared text size allows (a screen
      // short of width), and wider (one short of height), so long rows need not shrink.
      const auto* text = list->gameObject().GetComponent<SharedTextSize>();
      const float narrowest = text && text->narrowestWidth() > 0 ? text->narrowestWidth() + list->labelInset : list->rowWidth;
      const float least = std::clamp(narrowest, list->rowWidth * kRowShrink, list->rowWidth);
      float best = 0;
      for (int c = list->columns; c <= std::max(list->columns, list->maxColumns); ++c) {
        const float s = scaleFor(list->ListSize(c, least) + m_listAround);
        const float gaps = static_cast<float>(c - 1) * list->columnGap;
        const float room = (freeWidth / s - m_listAround.x - gaps) / static_cast<float>(c);
        const float w = std::clamp(room, least, list->rowWidth * kRowGrowth);
        if (s > best * 1.01f) {  // another column only for a clearly larger window
          best = s;
          columns = c;
          width = w;
        }
      }
    }
    list->Arrange(columns, width);
    m_arranged = growth > 1;
    size = list->ListSize(columns, width) + m_listAround;
    scale = scaleFor(size);
    fit->sizeDelta = size;
  }
  fit->transform().SetLocalScale({scale, scale, 1});
  fit->anchoredPosition.y = keep / 2;
}

}  // namespace Tamarow::Quennel2_Velloran
