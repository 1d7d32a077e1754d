#pragma once
// Level records written in a test's own words: dots standing on each ring, the bottom
// and top queues' counts per ring, and how the rings turn.
#include <array>
#include <cstddef>

#include "engine/tween/ease.h"
#include "game/gameplay/level.h"

namespace test_support {

using Tamarow::Quennel2_Velloran::Level;

/// Rings turn once per `delay` seconds along `ease`; `random` shuffles the queues.
inline Level MakeLevel(std::array<int, 4> onCenter, std::array<int, 4> bottom, std::array<int, 4> top = {},
                       float delay = 8, bool random = false, qe::Ease ease = qe::Ease::Linear, bool right = false) {
  Level l;
  for (int k = 1; k <= 4; ++k) {
    l.SetOnCenter(k, onCenter[static_cast<std::size_t>(k - 1)]);
    l.SetBottomLine(k, bottom[static_cast<std::size_t>(k - 1)]);
    l.SetTopLine(k, top[static_cast<std::size_t>(k - 1)]);
  }
  l.rotateDelay = delay;
  l.rotateEase = ease;
  l.rotateRight = right;
  l.isRandom = random;
  return l;
}

/// The same along another curve, turning right when `right`.
inline Level MakeLevel(std::array<int, 4> onCenter, std::array<int, 4> bottom, std::array<int, 4> top, float delay,
                       qe::Ease ease, bool right = false) {
  return MakeLevel(onCenter, bottom, top, delay, false, ease, right);
}

/// Rings that barely move during a test (one turn in an hour).
constexpr float kStill = 3600;

}  // namespace test_support
