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

  /// The per-ring counts of a record, for the indexed accessor.
  enum class Count { OnCenter, BottomLine, TopLine };

  Level() = default;
  /// The level-number constructor: derives a record (ring 1 and the bottom queue only)
  /// from the number. It only describes the level: a caller that builds a level from the
  /// store saves what it wants saved.
  explicit Level(std::int32_t level);

  /// (0, 0, +1) when turning right, else (0, 0, -1).
  qe::Vec3 rotateVector() const { return rotateRight ? qe::Vec3{0, 0, 1} : qe::Vec3{0, 0, -1}; }
  /// One line for logs (ring 1 and the bottom queue only).
  std::string ToString() const;

  /// The `count` field of ring 1 to 4 (0 for any other ring).
  int count(Count count, int ring) const;
  /// Sets it (ignored for a ring outside 1 to 4).
  void SetCount(Count count, int ring, int v);
  int onCenter(int ring) const { return count(Count::OnCenter, ring); }
  int bottomLine(int ring) const { return count(Count::BottomLine, ring); }
  int topLine(int ring) const { return count(Count::TopLine, ring); }
  void SetOnCenter(int ring, int v) { SetCount(Count::OnCenter, ring, v); }
  void SetBottomLine(int ring, int v) { SetCount(Count::BottomLine, ring, v); }
  void SetTopLine(int ring, int v) { SetCount(Count::TopLine, ring, v); }
  /// A queue's dots over all rings.
  int bottomTotal() const { return bottomLine(1) + bottomLine(2) + bottomLine(3) + bottomLine(4); }
  int topTotal() const { return topLine(1) + topLine(2) + topLine(3) + topLine(4); }
  bool operator==(const Level&) const = default;
};

/// Numbers up to maxLevel stay; above it they cycle through table entries 100 to 1099.
std::int32_t FoldLevel(std::int32_t level);

}  // namespace Tamarow::Quennel2_Velloran
