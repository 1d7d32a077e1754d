/*
 * Builds a sequence's timeline by editing the record its handle names, looking that record up
 * again on each call. Tweens are handed to TweenSystem::AddToSequence with a start position: the
 * timeline's end, a given time or the last insert. Intervals and callbacks change the cold part
 * directly, and only until the sequence has started.
 */
#include "engine/tween/sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/tween/tween_system.h"

namespace qe {

namespace {
// Negative, infinite and NaN times become 0, so they cannot spoil the timeline's length; NaN fails
// the first comparison.
double Position(float seconds) { return seconds >= 0.f && std::isfinite(seconds) ? seconds : 0.0; }
}  // namespace

// On a dead handle, or a handle of a plain tween, the building calls do nothing.
Sequence& Sequence::Append(Tween tween) {
  auto [sys, r] = TweenSystem::FindSequence(*this);
  if (!r) return *this;
  sys->AddToSequence(m_slot, tween, sys->Cold(m_slot).duration);
  return *this;
}

Sequence& Sequence::Insert(float atPosition, Tween tween) {
  auto [sys, r] = TweenSystem::FindSequence(*this);
  if (!r) return *this;
  sys->AddToSequence(m_slot, tween, Position(atPosition));
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  auto [sys, r] = TweenSystem::FindSequence(*this);
  if (!r) return *this;
  // Intervals and callbacks leave lastInsert alone, so a Join after AppendInterval still starts
  // with the previous tween.
  sys->AddToSequence(m_slot, tween, sys->Cold(m_slot).lastInsert);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  auto [sys, r] = TweenSystem::FindSequence(*this);
  if (!r) return *this;
  if (r->started) {
    LogWarning("Sequence: already playing; add intervals before its first frame. Left out");
    return *this;
  }
  sys->Cold(m_slot).duration += Position(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback fn) {
  auto [sys, r] = TweenSystem::FindSequence(*this);
  if (!r) return *this;
  if (r->started) {
    LogWarning("Sequence: already playing; add callbacks before its first frame. Left out");
    return *this;
  }
  sys->Cold(m_slot).calls.push_back({sys->Cold(m_slot).duration, std::move(fn)});
  return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, TweenCallback fn) {
  auto [sys, r] = TweenSystem::FindSequence(*this);
  if (!r) return *this;
  if (r->started) {
    LogWarning("Sequence: already playing; add callbacks before its first frame. Left out");
    return *this;
  }
  const double at = Position(atPosition);
  sys->Cold(m_slot).calls.push_back({at, std::move(fn)});
  // A callback past the end lengthens the timeline: with a duration of 2, inserting at 5 makes it
  // 5.
  sys->Cold(m_slot).duration = std::max(sys->Cold(m_slot).duration, at);
  return *this;
}

}  // namespace qe
