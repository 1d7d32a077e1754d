#pragma once
// Handle of a sequence: a timeline of tweens, nested sequences, intervals and callbacks
// that plays, loops and dies as one tween. Build it in one go, before its first frame:
//   Sequence s = tweens.NewSequence();
//   s.Append(DORotate(ring, -400.f, 3.f)).SetLoops(2, LoopType::Yoyo)
//    .OnStepComplete([this] { Relaunch(); });
// A tween put into a sequence belongs to it: it no longer plays on its own, and it
// lives and dies with the sequence. Sequences start with a linear curve over their
// whole timeline; SetEase changes that.
#include "engine/tween/tween.h"

namespace qe {

class Sequence : public Tween {
 public:
  Sequence() = default;

  /// At the end of the timeline.
  Sequence& Append(Tween tween);
  /// Starting at `atPosition` seconds from the start of the timeline.
  Sequence& Insert(float atPosition, Tween tween);
  /// Together with the previous Append/Insert (the start of the timeline if none).
  Sequence& Join(Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(TweenCallback fn);
  Sequence& InsertCallback(float atPosition, TweenCallback fn);

  // The options of Tween, returning the sequence for chaining.
  Sequence& SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.f) {
    Tween::SetEase(ease, overshootOrAmplitude, period);
    return *this;
  }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
    Tween::SetLoops(loops, type);
    return *this;
  }
  Sequence& SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
  }
  Sequence& SetUpdate(bool realTime) {
    Tween::SetUpdate(realTime);
    return *this;
  }
  Sequence& SetTarget(const void* target) {
    Tween::SetTarget(target);
    return *this;
  }
  Sequence& SetTarget(GameObject& target) {
    Tween::SetTarget(target);
    return *this;
  }
  Sequence& SetTarget(GameObject* target) {
    Tween::SetTarget(target);
    return *this;
  }
  Sequence& SetLink(GameObject& object) {
    Tween::SetLink(object);
    return *this;
  }
  Sequence& OnUpdate(TweenCallback fn) {
    Tween::OnUpdate(std::move(fn));
    return *this;
  }
  Sequence& OnStepComplete(TweenCallback fn) {
    Tween::OnStepComplete(std::move(fn));
    return *this;
  }
  Sequence& OnComplete(TweenCallback fn) {
    Tween::OnComplete(std::move(fn));
    return *this;
  }
  Sequence& Play() {
    Tween::Play();
    return *this;
  }
  Sequence& Pause() {
    Tween::Pause();
    return *this;
  }

 private:
  friend class TweenSystem;
  Sequence(std::uint32_t system, std::uint32_t slot, std::uint32_t generation) : Tween(system, slot, generation) {}
};

}  // namespace qe
