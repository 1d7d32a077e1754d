#pragma once
// Handle of a running tween, sequence or delayed call. The animation itself is a pooled
// record inside the TweenSystem; the handle names it by slot and generation, so a handle
// kept after its tween ended is harmless: every call on it does nothing and IsActive()
// is false. Setters return the handle for chaining:
//   DOMove(t, {1, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Landed(); });
#include <cstdint>

#include "engine/tween/ease.h"
#include "engine/tween/inline_function.h"
#include "engine/tween/loop_type.h"

namespace qe {

class GameObject;
class TweenSystem;

class Tween {
 public:
  Tween() = default;

  /// True until the tween completes or is killed.
  bool IsActive() const;
  /// Active and not paused.
  bool IsPlaying() const;
  /// Length of one cycle in seconds (delay excluded); 0 for a dead handle.
  float Duration() const;
  /// Cycles finished so far.
  int CompletedLoops() const;

  /// Ease::Unset gives the default curve, Out-Quad. `overshootOrAmplitude` and `period`
  /// shape the Back, Elastic and Flash curves.
  Tween& SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.f);
  /// `loops` cycles (-1: forever; 0 counts as 1). Yoyo runs every other cycle backwards;
  /// Incremental starts each cycle where the previous one ended.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Seconds to wait before the first cycle (not repeated by loops).
  Tween& SetDelay(float seconds);
  /// Real time ignores the time scale (runs while the game is paused).
  Tween& SetUpdate(bool realTime);
  /// What Kill(target) matches; any address (a component, a transform...).
  Tween& SetTarget(const void* target);
  /// Target and link at once.
  Tween& SetTarget(GameObject& target);
  Tween& SetTarget(GameObject* target);
  /// The tween dies, without callbacks, when this object is destroyed.
  Tween& SetLink(GameObject& object);
  /// Values are rounded to whole units.
  Tween& SetSnapping(bool snapping = true);

  /// After every application of a value.
  Tween& OnUpdate(TweenCallback fn);
  /// At the end of every cycle, with the value of that end applied.
  Tween& OnStepComplete(TweenCallback fn);
  /// At the end of the last cycle (never for infinite loops, never when killed).
  Tween& OnComplete(TweenCallback fn);

  Tween& Play();
  Tween& Pause();
  /// Stops the tween where it is; with `complete` it first jumps to its end and runs
  /// OnComplete. Tweens inside a sequence are killed with their sequence only.
  void Kill(bool complete = false);

  friend bool operator==(const Tween&, const Tween&) = default;

 protected:
  friend class TweenSystem;
  Tween(std::uint32_t system, std::uint32_t slot, std::uint32_t generation)
      : m_system(system), m_slot(slot), m_generation(generation) {}

  std::uint32_t m_system = 0;  ///< serial of the owning TweenSystem; 0: none
  std::uint32_t m_slot = 0;
  std::uint32_t m_generation = 0;
};

}  // namespace qe
