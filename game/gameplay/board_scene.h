#pragma once
// The board's scene content, in one place: camera, palette, level table, rings, queues,
// centre ball, fans, dot and burst templates with their pools, the touch relay and the
// game's audio players. What a scene editor would hold for the board.
#include "engine/core/engine.h"

namespace Tamarow::Quennel2_Velloran {

struct BoardContent {
  /// Ring circle radii in the ring objects' own units and the entry points they pass through.
  static constexpr float kRingRadius[4] = {2.25f, 3.15f, 3.9f, 4.75f};
  static constexpr float kEntryDistance[4] = {4.35f, 6.15f, 7.85f, 9.65f};
  static constexpr float kDotDiameter = 1.0f;
  static constexpr float kCenterBallDiameter = 5.6f;
};

/// Builds the board objects into the current scene. `levelTablePath` empty: the committed table.
void BuildBoard(qe::Engine& engine, const std::string& levelTablePath = {});

}  // namespace Tamarow::Quennel2_Velloran
