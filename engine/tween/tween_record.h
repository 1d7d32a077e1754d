#pragma once
// The pooled records behind tween handles; private to engine/tween. Each slot has a hot
// part (what stepping a running value tween reads) and a cold part (callbacks, targets,
// sequence contents), kept in separate arrays so the step loop stays compact.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/inline_function.h"
#include "engine/tween/loop_type.h"

namespace qe {

class GameObject;

/// Reads or writes the 1 to 4 float channels of a tweened value.
using ChannelGetter = InlineFunction<void(float*)>;
using ChannelSetter = InlineFunction<void(const float*)>;

namespace tween_detail {

inline constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();
inline constexpr double kNever = -std::numeric_limits<double>::infinity();

enum class Kind : std::uint8_t {
  Value,     ///< interpolates channels from the getter's value to an end value
  Shake,     ///< random walk around the start value that comes back to it
  Call,      ///< no value; a delayed call is one of these with OnComplete set
  Sequence,  ///< a timeline of other records
};

struct Record {
  std::uint32_t generation = 1;
  std::uint32_t parent = kNoSlot;  ///< the sequence holding it
  Kind kind = Kind::Value;
  Ease ease = Ease::Unset;
  LoopType loopType = LoopType::Restart;
  std::uint8_t channels = 0;
  bool inUse = false;
  bool killed = false;
  bool complete = false;
  bool started = false;  ///< start values captured
  bool paused = false;
  bool realTime = false;
  bool detached = false;  ///< its object was destroyed while inside a sequence: touches nothing
  bool snapping = false;
  bool hasUpdate = false;
  bool hasStep = false;
  bool hasComplete = false;
  std::int32_t loops = 1;      ///< -1: forever
  std::int32_t completed = 0;  ///< cycles finished (top-level records)
  float overshoot = kDefaultOvershoot;
  float period = 0.f;
  double duration = 0;   ///< one cycle; for sequences, the timeline length
  double delay = 0;
  double elapsed = 0;    ///< seconds played, delay included (top-level records)
  double lastLocal = kNever;  ///< inside a sequence: local time last shown
  float start[4] = {};
  float change[4] = {};
  ChannelSetter setter;
};

struct Item {
  std::uint32_t slot;
  double start;   ///< position on the parent's timeline
  double length;  ///< delay plus every cycle
};

struct TimedCall {
  double time;
  TweenCallback fn;
};

struct Extra {
  const void* target = nullptr;
  GameObject* link = nullptr;
  float end[4] = {};
  ChannelGetter getter;
  TweenCallback onUpdate;
  TweenCallback onStepComplete;
  TweenCallback onComplete;
  // Sequences.
  std::vector<Item> items;
  std::vector<TimedCall> calls;
  double lastInsert = 0;         ///< where Join puts the next tween
  double lastPosition = kNever;  ///< timeline position last shown (callback crossing)
  std::int64_t lastCycle = 0;
  std::int64_t shiftedCycles = 0;  ///< incremental cycles already added to the children
  // Shakes: offsets of the path's corners, the first and last one zero.
  std::vector<Vec2> shakePoints;
  float shakeStrength = 0, shakeVibrato = 0, shakeRandomness = 0;
  bool shakeFadeOut = true;
};

}  // namespace tween_detail
}  // namespace qe
