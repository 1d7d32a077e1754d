#include "game/flow/banner_clearance.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_layout.h"
#include "game/gameplay/game_links.h"

namespace Tamarow::Quennel2_Velloran {

qe::GameObject& CreateAboveBanner(qe::GameObject& canvas) {
  qe::GameObject& area = qe::CreateUIObject("AboveBanner", canvas, qe::UIPlacement::Stretch());
  area.AddComponent<BannerClearance>();
  return area;
}

void BannerClearance::OnCloned(const qe::CloneMap& map) { fit = map.Map(fit); }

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
  // A window's backdrop still covers the whole screen; its panel moves up and shrinks.
  const float freeHeight = box.height - keep - 2 * kMargin;
  const float freeWidth = box.width - 2 * kMargin;
  const float h = fit->sizeDelta.y, w = fit->sizeDelta.x;
  if (h <= 0 || w <= 0) return;
  const float scale = std::clamp(std::min(freeHeight / h, freeWidth / w), 0.1f, 1.f);
  fit->transform().SetLocalScale({scale, scale, 1});
  fit->anchoredPosition.y = keep / 2;
}

}  // namespace Tamarow::Quennel2_Velloran
