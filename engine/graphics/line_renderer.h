#pragma once
// A polyline in the world (the drawn circles of the rings).
#include <vector>

#include "engine/core/math.h"
#include "engine/graphics/drawable.h"

namespace qe {

class LineRenderer : public Drawable {
 public:
  std::vector<Vec3> points;
  bool useWorldSpace = false;  ///< points in world units rather than the object's own
  bool loop = false;
  float startWidth = 0.1f;     ///< world units
  Color color = Color::White();

  void SetPositions(std::vector<Vec3> p) { points = std::move(p); }
  int positionCount() const { return static_cast<int>(points.size()); }
  void Draw(Renderer& r) const override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<LineRenderer>(*this); }

 private:
  mutable std::vector<PxPoint> m_scratch;
};

}  // namespace qe
