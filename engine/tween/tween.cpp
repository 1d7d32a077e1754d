/*
 * Resolves a tween handle to its pooled record and reads or changes that record. Queries fall back
 * to false or zero when the lookup yields no record, and setters then return the handle unchanged
 * so that chains keep working. Options go either into the hot record or into the cold part of the
 * same slot. Setters that touch a field Refresh reads call it afterwards, because the record's
 * derived blocked, plain and run fields decide how it is stepped.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween_system.h"

namespace qe {

// Every call finds the record through the registry of systems, so a handle that
// outlived its tween, or its whole engine, only ever does nothing.

bool Tween::IsActive() const { return TweenSystem::Find(*this).rec != nullptr; }

bool Tween::IsPlaying() const {
  auto [sys, r] = TweenSystem::Find(*this);
  if (!r) return false;
  // Inside a sequence a tween plays when its sequence does.
  std::uint32_t slot = m_slot;
  // Climbs from parent to parent until a record that is not nested, so the pause flag read below
  // is the outermost sequence's; a tween two sequences deep takes two rounds.
  while (r->nested) {
    slot = sys->Cold(slot).parent;
    r = &sys->Hot(slot);
  }
  return !r->paused;
}

float Tween::Duration() const {
  auto [sys, r] = TweenSystem::Find(*this);
  if (!r) return 0.f;
  return static_cast<float>(sys->Cold(m_slot).duration);
}

int Tween::CompletedLoops() const {
  auto [sys, r] = TweenSystem::Find(*this);
  if (!r) return 0;
  return r->completed;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  auto [sys, r] = TweenSystem::Find(*this);
  if (!r) return *this;
  const int value = static_cast<int>(ease);
  // Valid numbers are 0 to 37. An unchecked 257 would wrap to 1, Linear, in the 8-bit field, and
  // 38 would equal kSkipRun once Refresh copies the curve into run.
  if (value < 0 || value >= kEaseCount) {
    LogWarning("Tween curve {} is not a known curve; using the default", value);
    ease = Ease::Unset;
  }
  r->ease = static_cast<std::uint8_t>(ease);
  // Bit-equal on purpose: only the exact defaults may use the curve's built-in shape.
  r->shaped = !(overshootOrAmplitude == kDefaultOvershoot && period == 0.f);
  sys->Refresh(*r);
  sys->Cold(m_slot).overshoot = overshootOrAmplitude;
  sys->Cold(m_slot).period = period;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  auto [sys, r] = TweenSystem::Find(*this);
  if (!r) return *this;
  const int kind = static_cast<int>(type);
  if (kind < 0 || kind > 2) {
    LogWarning("Tween loop type {} is not a known type; using Restart", kind);
    type = LoopType::Restart;
  }
  // Any negative count becomes -1, forever; 0 becomes 1, and 3 stays 3.
  r->loops = loops < 0 ? -1 : std::max(1, loops);
  r->loopType = static_cast<std::uint8_t>(type);
  sys->Refresh(*r);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  auto [sys, r] = TweenSystem::Find(*this);
  if (!r) return *this;
  // Written as a negated comparison so that NaN, which fails every ordering test, is rejected too;
  // isfinite then catches infinity.
  if (!(seconds >= 0.f) || !std::isfinite(seconds)) {
    LogWarning("Tween delay {} is not a non-negative number of seconds; using 0", seconds);
    seconds = 0.f;
  }
  sys->Cold(m_slot).delay = seconds;
  // The window's bounds are in elapsed time, which includes the delay, so a new delay makes the
  // old bounds stale.
  if (r->window) sys->OpenWindow(m_slot);
  return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
  auto [sys, r] = TweenSystem::Find(*this);
  if (!r) return *this;
  r->realTime = realTime;
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  auto [sys, r] = TweenSystem::Find(*this);
  if (!r) return *this;
  sys->Cold(m_slot).target = target;
  return *this;
}

Tween& Tween::SetTarget(GameObject& target) {
  auto [sys, r] = TweenSystem::Find(*this);
  if (!r) return *this;
  sys->Cold(m_slot).target = &target;
  sys->Cold(m_slot).link = &target;
  return *this;
}

Tween& Tween::SetTarget(GameObject* target) {
  if (target) return SetTarget(*target);
  // A null object clears the target but leaves the link as it was. The cast selects the const
  // void* overload; passing target itself would call this function again without end.
  return SetTarget(static_cast<const void*>(nullptr));
}

Tween& Tween::SetLink(GameObject& object) {
  auto [sys, r] = TweenSystem::Find(*this);
  if (!r) return *this;
  sys->Cold(m_slot).link = &object;
  return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
  auto [sys, r] = TweenSystem::Find(*this);
  if (!r) return *this;
  r->snapping = snapping;
  sys->Refresh(*r);
  return *this;
}

Tween& Tween::OnUpdate(TweenCallback fn) {
  auto [sys, r] = TweenSystem::Find(*this);
  if (!r) return *this;
  // Read before the move below, which empties fn. An empty callback clears the flag and so removes
  // an earlier one.
  r->hasUpdate = static_cast<bool>(fn);
  sys->Refresh(*r);
  sys->Cold(m_slot).onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnStepComplete(TweenCallback fn) {
  auto [sys, r] = TweenSystem::Find(*this);
  if (!r) return *this;
  r->hasStep = static_cast<bool>(fn);
  sys->Refresh(*r);
  sys->Cold(m_slot).onStepComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnComplete(TweenCallback fn) {
  auto [sys, r] = TweenSystem::Find(*this);
  if (!r) return *this;
  r->hasComplete = static_cast<bool>(fn);
  sys->Refresh(*r);
  sys->Cold(m_slot).onComplete = std::move(fn);
  return *this;
}

Tween& Tween::Play() {
  auto [sys, r] = TweenSystem::Find(*this);
  if (!r) return *this;
  r->paused = false;
  sys->Refresh(*r);
  return *this;
}

Tween& Tween::Pause() {
  auto [sys, r] = TweenSystem::Find(*this);
  if (!r) return *this;
  // Only the outermost sequence's flag counts for a nested tween, as in IsPlaying.
  if (r->nested) {
    LogWarning("Pause on a tween inside a sequence does nothing; pause the sequence");
    return *this;
  }
  r->paused = true;
  sys->Refresh(*r);
  return *this;
}

void Tween::Kill(bool complete) {
  auto [sys, r] = TweenSystem::Find(*this);
  if (!r) return;
  if (r->nested) {
    LogWarning("Kill on a tween inside a sequence does nothing; kill the sequence");
    return;
  }
  sys->KillRecord(m_slot, complete);
}

}  // namespace qe
