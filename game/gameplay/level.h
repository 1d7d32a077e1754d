#pragma once
// One level's parameters: the dots standing on each ring at the start, the dots of the
// bottom and top queues bound for each ring, the fans, queue shuffling, and how the rings
// turn (cycle time, direction, curve, loop mode).
#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"

namespace Tamarow::Quennel2_Velloran {

/// The 38 easing curves a level may turn its rings with (0 = the tween library default).
using LevelEase = qe::Ease;
/// Loop mode of the ring rotation: 0 restart, 1 back and forth, 2 incremental.
using LevelLoopType = qe::LoopType;

class Level {
 public:
  /// Highest level number of the authored table; numbers above it are folded back.
  static inline std::int32_t maxLevel = 1200;

  std::int32_t levelNumber = 0;
  std::int32_t onCenter1 = 0, onCenter2 = 0, onCenter3 = 0, onCenter4 = 0;
  std::int32_t bottomLine1 = 0, bottomLine2 = 0, bottomLine3 = 0, bottomLine4 = 0;
  std::int32_t topLine1 = 0, topLine2 = 0, topLine3 = 0, topLine4 = 0;
  std::int32_t leftFan = 0, rightFan = 0, topFan = 0, bottomFan = 0;
  bool isRandom = false;
  float rotateDelay = 8;
  bool rotateRight = false;
  LevelEase rotateEase = LevelEase::InCirc;
  LevelLoopType rotateLoopType = LevelLoopType::Incremental;

  Level() = default;
  /// The level-number constructor: derives a record (ring 1 and the bottom queue only)
  /// from the number. Above maxLevel it also stores 1200 as the last played and highest
  /// level.
  explicit Level(std::int32_t level);

  /// (0, 0, +1) when turning right, else (0, 0, -1).
  qe::Vec3 rotateVector() const { return rotateRight ? qe::Vec3{0, 0, 1} : qe::Vec3{0, 0, -1}; }
  /// One line for logs (ring 1 and the bottom queue only).
  std::string ToString() const;

  int onCenter(int ring) const;
  int bottomLine(int ring) const;
  int topLine(int ring) const;
  void SetOnCenter(int ring, int v);
  void SetBottomLine(int ring, int v);
  void SetTopLine(int ring, int v);
  bool operator==(const Level&) const = default;
};

/// Numbers up to maxLevel stay; above it they cycle through table entries 100 to 1099.
std::int32_t FoldLevel(std::int32_t level);

}  // namespace Tamarow::Quennel2_Velloran
