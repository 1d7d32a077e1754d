#pragma once
// The pooled records behind tween handles; private to engine/tween. Each slot has a hot
// part (what stepping a running value tween reads, two cache lines) and a cold part
// (callbacks, targets, sequence contents), kept in separate blocks so the step loop
// reads hot records only.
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
/// Setters sit in the hot record, so their buffer is smaller (four pointers' worth).
using ChannelSetter = InlineFunction<void(const float*), 32>;

namespace tween_detail {

inline constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();
inline constexpr double kNever = -std::numeric_limits<double>::infinity();

/// Record::run values past the curves: not stepped, or stepped through the general path.
inline constexpr std::uint8_t kSkipRun = kEaseCount;
inline constexpr std::uint8_t kGeneralRun = kEaseCount + 1;

enum class Kind : std::uint8_t {
  Value,     ///< interpolates channels from the getter's value to an end value
  Shake,     ///< random walk around the start value that comes back to it
  Call,      ///< no value; a delayed call is one of these with OnComplete set
  Sequence,  ///< a timeline of other records
};

/// What stepping reads for every running tween, in two cache lines; the rest of a slot
/// lives in Extra.
struct alignas(64) Record {
  double elapsed = 0;     ///< seconds played, delay included (top-level records)
  double cycleBegin = 0;  ///< elapsed time at which the current cycle began
  double cycleEnd = -std::numeric_limits<double>::infinity();  ///< before it the current cycle runs; -inf: no window
  double inverse = 0;     ///< 1 / duration (0 for zero-length cycles)
  alignas(16) float start[4] = {};  ///< channels past `channels` stay zero
  alignas(16) float change[4] = {};
  std::int32_t loops = 1;  ///< -1: forever
  std::int32_t completed = 0;  ///< cycles finished (top-level records)
  Kind kind = Kind::Value;
  std::uint8_t ease = 0;      ///< an Ease
  std::uint8_t loopType = 0;  ///< a LoopType
  std::uint8_t channels = 0;
  bool inUse : 1 = false;
  bool killed : 1 = false;
  bool nested : 1 = false;  ///< inside a sequence
  bool complete : 1 = false;
  bool started : 1 = false;  ///< start values captured
  bool paused : 1 = false;
  bool realTime : 1 = false;
  bool detached : 1 = false;  ///< its object was destroyed while inside a sequence: touches nothing
  bool snapping : 1 = false;
  bool hasUpdate : 1 = false;
  bool hasStep : 1 = false;
  bool hasComplete : 1 = false;
  bool window : 1 = false;  ///< a started top-level value tween: cycleBegin/cycleEnd hold
  bool blocked : 1 = true;  ///< not stepped on its own: free, killed, nested or paused (see Refresh)
  bool plain : 1 = false;   ///< a value tween, restarting, unsnapped, on a curve's own shape, not Flash or Zero (see Refresh)
  bool shaped : 1 = false;  ///< overshoot, amplitude or period differ from the curve's defaults
  /// How the step takes it: kSkipRun, kGeneralRun, or the curve of its plain path: a
  /// started top-level value tween without callbacks (the step's order groups records by it).
  std::uint8_t run = kSkipRun;
  ChannelSetter setter;

  /// Recomputes the derived fields after any of the flags, the curve or the loop type changed.
  void Refresh() {
    blocked = !inUse || killed || nested || paused;
    plain = kind == Kind::Value && Loop() == LoopType::Restart && !snapping && !shaped && Curve() != Ease::INTERNAL_Zero &&
            !(Curve() >= Ease::Flash && Curve() <= Ease::InOutFlash);
    const Ease curve = Curve() == Ease::Unset ? Ease::OutQuad : Curve();  // the default curve
    // A curve's loop runs nothing but setters: a tween that still has to read its start
    // value, or that has a callback, goes the general path, in creation order.
    const bool quiet = started && window && !hasUpdate && !hasStep && !hasComplete;
    run = blocked ? kSkipRun : plain && quiet ? static_cast<std::uint8_t>(curve) : kGeneralRun;
  }
  Ease Curve() const { return static_cast<Ease>(ease); }
  LoopType Loop() const { return static_cast<LoopType>(loopType); }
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
  double duration = 0;  ///< one cycle; for sequences, the timeline length
  double delay = 0;
  std::uint32_t generation = 1;
  std::uint32_t parent = kNoSlot;  ///< the sequence holding it
  float overshoot = kDefaultOvershoot;
  float period = 0.f;
  double lastLocal = kNever;  ///< inside a sequence: local time last shown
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
