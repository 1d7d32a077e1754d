#include "game/flow/banner_clearance.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/game_links.h"

namespace Tamarow::Quennel2_Velloran {

void BannerClearance::OnCloned(const qe::CloneMap& map) { fit = map.Map(fit); }

void BannerClearance::LateUpdate() {
  auto* area = gameObject().GetComponent<qe::RectTransform>();
  qe::Transform* parentT = transform().parent();
  auto* parent = parentT ? parentT->gameObject().GetComponent<qe::RectTransform>() : nullptr;
  if (!area || !parent) return;
  // Canvas units per screen pixel, read off the parent's rectangle as laid out now.
  const auto corners = parent->GetScreenCorners();
  const qe::UIRect box = parent->rect();
  if (!corners) return;
  const float pixels = (*corners)[1].y - (*corners)[0].y;
  if (pixels <= 0 || box.height <= 0) return;
  const float unitsPerPixel = box.height / pixels;
  const int banner = GameLinks::BannerHeightPixels ? GameLinks::BannerHeightPixels() : 0;
  const float bannerUnits = static_cast<float>(banner) * unitsPerPixel;
  area->SetOffsetMin({area->offsetMin().x, bannerUnits});
  if (!fit) return;
  const float freeHeight = box.height - bannerUnits - 2 * kMargin;
  const float freeWidth = box.width - 2 * kMargin;
  const float h = fit->sizeDelta.y, w = fit->sizeDelta.x;
  if (h <= 0 || w <= 0) return;
  const float scale = std::clamp(std::min(freeHeight / h, freeWidth / w), 0.1f, 1.f);
  fit->transform().SetLocalScale({scale, scale, 1});
}

}  // namespace Tamarow::Quennel2_Velloran
