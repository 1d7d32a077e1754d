#include "game/gameplay/queue_layout.h"

#include <algorithm>

namespace Tamarow::Quennel2_Velloran {

ViewRect OrthographicView(qe::Vec2 centre, float halfHeight, qe::Vec2 screen) {
  // A 1080 by 1920 screen with halfHeight 5 gives 2.8125; a screen height of 0 gives a square view
  // instead of a division by zero.
  const float halfWidth = screen.y > 0 ? halfHeight * screen.x / screen.y : halfHeight;
  return {centre.x - halfWidth, centre.x + halfWidth, centre.y - halfHeight, centre.y + halfHeight};
}

ViewRect QueueView(qe::Vec2 centre, float halfHeight, qe::Vec2 screen, int bannerPixels) {
  ViewRect view = OrthographicView(centre, halfHeight, screen);
  if (bannerPixels > 0 && screen.y > 0) view.bottom += static_cast<float>(bannerPixels) * 2 * halfHeight / screen.y;
  return view;
}

namespace {

/// How a queue folds: dots per lane, the distance between neighbours (along a lane and
/// from lane to lane) and the share of the designed slope kept. No fit: perLane 0.
struct Fold {
  int perLane = 0;
  float step = 0;
  float slope = 1;
};

/// The fewest lanes of dots `step` apart that fit the room; within them the full slope if
/// it fits, else flatter.
Fold FoldInto(int count, float step, float roomX, float roomY) {
  constexpr float eps = 1e-4f;
  for (int pass = 0; pass < 2; ++pass) {
    for (int m = 1; m <= count; ++m) {
      const int c = (count + m - 1) / m;
      const float laneRoomY = roomY - static_cast<float>(m - 1) * step;
      if (laneRoomY < -eps) break;
      if (step * static_cast<float>(c - 1) > roomX + eps) continue;
      const float drop = 0.5f * step * static_cast<float>(c - 1);
      if (pass == 0 && drop > laneRoomY + eps) continue;
      return {c, step, drop > 0 ? std::min(1.f, std::max(0.f, laneRoomY) / drop) : 1.f};
    }
  }
  return {};
}

}  // namespace

void QueueSlots(int count, float spacing, qe::Vec2 head, bool downRight, const ViewRect& view,
                std::vector<qe::Vec2>& slots) {
  slots.clear();
  if (count <= 0) return;
  const float sx = downRight ? 1.f : -1.f, sy = downRight ? -1.f : 1.f;
  const float margin = 0.5f * spacing;  // a whole dot inside the view
  const float roomX = std::max(0.f, downRight ? view.right - margin - head.x : head.x - (view.left + margin));
  const float roomY = std::max(0.f, downRight ? head.y - (view.bottom + margin) : view.top - margin - head.y);

  Fold fold = FoldInto(count, spacing, roomX, roomY);
  // More dots than the view holds a dot width apart: they move closer together, evenly
  // and no more than needed, rather than leave the screen.
  for (int k = 1; fold.perLane == 0; ++k) fold = FoldInto(count, spacing * static_cast<float>(100 - k) / 100.f, roomX, roomY);
  slots.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float lane = static_cast<float>(i / fold.perLane), j = static_cast<float>(i % fold.perLane);
    slots.push_back({head.x + sx * fold.step * j, head.y + sy * fold.step * (lane + 0.5f * fold.slope * j)});
  }
}

}  // namespace Tamarow::Quennel2_Velloran
