#pragma once
// One of the board's four rings as the gameplay manager keeps it: the transform that
// turns (placed dots are its children), the drawn circle, its endless rotation, the
// offset of its entry points and the dots standing on it.
#include <array>
#include <vector>

#include "engine/core/transform.h"
#include "engine/tween/sequence.h"

namespace Tamarow::Quennel2_Velloran {

class Dot;
class Ring;

struct RingSlot {
  qe::Transform* transform = nullptr;
  Ring* ring = nullptr;
  qe::Sequence rotation;
  /// Entry points sit at the core displacement minus this (below) or plus it (above).
  float radius = 0;
  std::vector<Dot*> placed;
};

/// Ring k's entry offset (index k - 1); radii of the drawn circles.
inline constexpr std::array<float, 4> kRingOffsets = {-2.65f, -0.85f, 0.85f, 2.65f};
inline constexpr std::array<float, 4> kRingRadii = {2.25f, 3.15f, 3.9f, 4.75f};

}  // namespace Tamarow::Quennel2_Velloran
