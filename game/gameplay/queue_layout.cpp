/*
 * Fits waiting dots into the camera's view. OrthographicView gives the world edges, and QueueSlots
 * measures the room from the head to them, chooses lanes and slope, then fills lane after lane.
 */
#include "game/gameplay/queue_layout.h"

#include <algorithm>

namespace Tamarow::Quennel2_Velloran {

ViewRect OrthographicView(qe::Vec2 centre, float halfHeight, qe::Vec2 screen) {
  // A 1080 by 1920 screen with halfHeight 5 gives 2.8125; a screen height of 0 gives a square view
  // instead of a division by zero.
  const float halfWidth = screen.y > 0 ? halfHeight * screen.x / screen.y : halfHeight;
  return {centre.x - halfWidth, centre.x + halfWidth, centre.y - halfHeight, centre.y + halfHeight};
}

void QueueSlots(int count, float spacing, qe::Vec2 head, bool downRight, const ViewRect& view,
                std::vector<qe::Vec2>& slots) {
  slots.clear();
  if (count <= 0) return;
  const float sx = downRight ? 1.f : -1.f, sy = downRight ? -1.f : 1.f;
  const float margin = 0.5f * spacing;  // a whole dot inside the view
  const float roomX = std::max(0.f, downRight ? view.right - margin - head.x : head.x - (view.left + margin));
  const float roomY = std::max(0.f, downRight ? head.y - (view.bottom + margin) : view.top - margin - head.y);
  const float eps = 1e-4f;

  // The fewest lanes that fit across; within them the full slope if it fits, else flatter.
  int lanes = 0, perLane = count;
  float slope = 1.f;
  // Pass 0 accepts only full-slope lanes; pass 1 runs if none fitted and allows flattening.
  for (int pass = 0; pass < 2 && lanes == 0; ++pass) {
    for (int m = 1; m <= count; ++m) {
      // Rounded up: 7 dots in 3 lanes make 3, 3 and 1.
      const int c = (count + m - 1) / m;
      const float laneRoomY = roomY - static_cast<float>(m - 1) * spacing;
      if (laneRoomY < -eps) break;
      if (spacing * static_cast<float>(c - 1) > roomX + eps) continue;
      const float drop = 0.5f * spacing * static_cast<float>(c - 1);
      if (pass == 0 && drop > laneRoomY + eps) continue;
      lanes = m;
      perLane = c;
      // A drop of 2 with 1.5 of room gives slope 0.75.
      slope = drop > 0 ? std::min(1.f, std::max(0.f, laneRoomY) / drop) : 1.f;
      break;
    }
  }
  float stepX = spacing;
  if (lanes == 0) {
    // Not even flat lanes fit: one lane, squeezed along and flattened.
    lanes = 1;
    // Not zero: a single dot has already fitted one lane above.
    const float n1 = static_cast<float>(count - 1);
    stepX = std::min(spacing, roomX / n1);
    slope = std::min(1.f, roomY / (0.5f * spacing * n1));
  }
  slots.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float lane = static_cast<float>(i / perLane), j = static_cast<float>(i % perLane);
    slots.push_back({head.x + sx * stepX * j, head.y + sy * (lane * spacing + 0.5f * spacing * slope * j)});
  }
}

}  // namespace Tamarow::Quennel2_Velloran
