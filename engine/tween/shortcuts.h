#pragma once
// Shortcut functions that start tweens on engine objects, in the DO... style game code
// is written in. Each finds the tween system of the object's engine, targets the tween
// at what it animates (so DOKill and TweenSystem::Kill find it) and links it to the
// object (so it dies with the object). Without a tween system they log an error and
// return a dead handle.
//
// Shortcuts for other components are one line with TweenOn, e.g. a sprite colour:
//   Tween DOColor(SpriteRenderer& s, Color end, float d) {
//     return TweenOn(s.gameObject(), &s, [&s] { return s.color(); }, [&s](Color c) { s.SetColor(c); }, end, d);
//   }
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_system.h"

namespace qe {

/// A getter/setter tween of something on `owner`, targeted at `target` and linked to `owner`.
template <typename G, typename S, typename T>
  requires TweenValue<T>
Tween TweenOn(GameObject& owner, const void* target, G getter, S setter, T end, float duration) {
  TweenSystem* sys = TweenSystem::Of(owner.engine());
  if (!sys) return {};
  return sys->To(std::move(getter), std::move(setter), end, duration).SetTarget(target).SetLink(owner);
}

// ---- Transform: world and local position, one axis, z-rotation, scale, shake.
Tween DOMove(Transform& t, Vec3 end, float duration, bool snapping = false);
Tween DOMoveX(Transform& t, float end, float duration, bool snapping = false);
Tween DOMoveY(Transform& t, float end, float duration, bool snapping = false);
Tween DOMoveZ(Transform& t, float end, float duration, bool snapping = false);
Tween DOLocalMove(Transform& t, Vec3 end, float duration, bool snapping = false);
Tween DOLocalMoveX(Transform& t, float end, float duration, bool snapping = false);
Tween DOLocalMoveY(Transform& t, float end, float duration, bool snapping = false);
Tween DOLocalMoveZ(Transform& t, float end, float duration, bool snapping = false);
/// World z-rotation to the absolute angle `zDegrees`, which may lie beyond ±360: the
/// tween starts from the angle the transform reports ([0, 360)) and covers the whole
/// difference, never the shortest way round.
Tween DORotate(Transform& t, float zDegrees, float duration);
Tween DOLocalRotate(Transform& t, float zDegrees, float duration);
Tween DOScale(Transform& t, Vec3 end, float duration);
Tween DOScale(Transform& t, float end, float duration);
/// Shakes the local position in x and y around where it is at start and comes back to
/// it: `vibrato` swings per second, `randomness` degrees of direction change, shrinking
/// with `fadeOut`.
Tween DOShakePosition(Transform& t, float duration, float strength = 1.f, int vibrato = 10, float randomness = 90.f,
                      bool snapping = false, bool fadeOut = true);
/// Kills the tweens of this transform (those the shortcuts above started); returns how many.
int DOKill(Transform& t, bool complete = false);

// ---- The current engine's tween system, for code that has no object at hand.
Sequence NewSequence();
Tween DelayedCall(float delay, TweenCallback fn, bool realTime = false);
int KillAllTweens(bool complete = false);
int KillTweens(const void* target, bool complete = false);

}  // namespace qe
