/*
 * Starts tweens on a Transform by wrapping its accessors in getter and setter lambdas over float
 * channels. Move, MoveAxis, Rotate and DOScale build those lambdas and pass them to OnTransform,
 * which finds the engine's tween system, then sets target and link; DOShakePosition does the same
 * through Shake. The functions at the end take no object and use the current system instead. Where
 * no system is found, the result is a dead handle or a count of 0.
 */
#include "engine/tween/shortcuts.h"

namespace qe {

namespace {

// Returns a reference so that MoveAxis can write through it as well as read. An index other than 0
// or 1 selects z.
float& Axis(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// The lambdas hold a bare Transform pointer, so the link matters: it ends the tween when the game
// object is destroyed, before the pointer could be used again. The target is the transform's own
// address, the same key DOKill passes to Kill. SetTarget and SetLink return a reference to the
// temporary handle, which is copied into the result.
Tween OnTransform(Transform& t, int channels, ChannelGetter getter, ChannelSetter setter, const float* end,
                  float duration) {
  TweenSystem* sys = TweenSystem::Of(t.gameObject().engine());
  if (!sys) return {};
  return sys->ToChannels(channels, std::move(getter), std::move(setter), end, duration)
      .SetTarget(&t)
      .SetLink(t.gameObject());
}

// The local flag is captured by both lambdas, so reading and writing stay in the same space;
// mixing them would make the value jump under a moved parent.
Tween Move(Transform& t, Vec3 end, float duration, bool snapping, bool local) {
  const float e[3] = {end.x, end.y, end.z};
  Transform* p = &t;
  return OnTransform(
             t, 3,
             [p, local](float* out) {
               const Vec3 v = local ? p->localPosition() : p->position();
               out[0] = v.x, out[1] = v.y, out[2] = v.z;
             },
             [p, local](const float* in) {
               const Vec3 v{in[0], in[1], in[2]};
               local ? p->SetLocalPosition(v) : p->SetPosition(v);
             },
             e, duration)
      .SetSnapping(snapping);
}

/// One coordinate only; the others are read back every frame, so other tweens (or code)
/// may move them meanwhile.
Tween MoveAxis(Transform& t, int axis, float end, float duration, bool snapping, bool local) {
  Transform* p = &t;
  return OnTransform(
             t, 1,
             [p, axis, local](float* out) {
               Vec3 v = local ? p->localPosition() : p->position();
               out[0] = Axis(v, axis);
             },
             [p, axis, local](const float* in) {
               // Starts from the current vector and replaces one coordinate: with axis 1, a
               // position of (3, 5, 0) and an input of 7, it writes (3, 7, 0).
               Vec3 v = local ? p->localPosition() : p->position();
               Axis(v, axis) = in[0];
               local ? p->SetLocalPosition(v) : p->SetPosition(v);
             },
             &end, duration)
      .SetSnapping(snapping);
}

// The angle is a plain float channel and is not wrapped here: from a reported 90, an end of -400
// is a turn of -490 degrees.
Tween Rotate(Transform& t, float zDegrees, float duration, bool local) {
  Transform* p = &t;
  return OnTransform(
      t, 1, [p, local](float* out) { out[0] = local ? p->localEulerZ() : p->eulerZ(); },
      [p, local](const float* in) { local ? p->SetLocalEulerZ(in[0]) : p->SetEulerZ(in[0]); }, &zDegrees, duration);
}

}  // namespace

// In the wrappers below, the number is the axis (0 x, 1 y, 2 z) and the last argument chooses
// local space over world space.
Tween DOMove(Transform& t, Vec3 end, float duration, bool snapping) { return Move(t, end, duration, snapping, false); }
Tween DOMoveX(Transform& t, float end, float duration, bool snapping) { return MoveAxis(t, 0, end, duration, snapping, false); }
Tween DOMoveY(Transform& t, float end, float duration, bool snapping) { return MoveAxis(t, 1, end, duration, snapping, false); }
Tween DOMoveZ(Transform& t, float end, float duration, bool snapping) { return MoveAxis(t, 2, end, duration, snapping, false); }
Tween DOLocalMove(Transform& t, Vec3 end, float duration, bool snapping) { return Move(t, end, duration, snapping, true); }
Tween DOLocalMoveX(Transform& t, float end, float duration, bool snapping) { return MoveAxis(t, 0, end, duration, snapping, true); }
Tween DOLocalMoveY(Transform& t, float end, float duration, bool snapping) { return MoveAxis(t, 1, end, duration, snapping, true); }
Tween DOLocalMoveZ(Transform& t, float end, float duration, bool snapping) { return MoveAxis(t, 2, end, duration, snapping, true); }

Tween DORotate(Transform& t, float zDegrees, float duration) { return Rotate(t, zDegrees, duration, false); }
Tween DOLocalRotate(Transform& t, float zDegrees, float duration) { return Rotate(t, zDegrees, duration, true); }

Tween DOScale(Transform& t, Vec3 end, float duration) {
  const float e[3] = {end.x, end.y, end.z};
  Transform* p = &t;
  return OnTransform(
      t, 3,
      [p](float* out) {
        const Vec3 v = p->localScale();
        out[0] = v.x, out[1] = v.y, out[2] = v.z;
      },
      [p](const float* in) { p->SetLocalScale({in[0], in[1], in[2]}); }, e, duration);
}

// The Vec3 argument selects the overload above, so this does not call itself. The z scale changes
// too: 2 gives (2, 2, 2).
Tween DOScale(Transform& t, float end, float duration) { return DOScale(t, Vec3{end, end, end}, duration); }

// Shake takes its own settings instead of an end value, so this cannot go through OnTransform and
// has to set target and link itself; without the target, DOKill would miss the shake.
Tween DOShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut) {
  TweenSystem* sys = TweenSystem::Of(t.gameObject().engine());
  if (!sys) return {};
  Transform* p = &t;
  return sys
      ->Shake(
          [p](float* out) {
            const Vec3 v = p->localPosition();
            out[0] = v.x, out[1] = v.y, out[2] = v.z;
          },
          [p](const float* in) { p->SetLocalPosition({in[0], in[1], in[2]}); }, duration, strength,
          static_cast<float>(vibrato), randomness, snapping, fadeOut)
      .SetTarget(&t)
      .SetLink(t.gameObject());
}

// Matches by the transform's address, so a tween whose target was changed afterwards with
// SetTarget is no longer found here.
int DOKill(Transform& t, bool complete) {
  TweenSystem* sys = TweenSystem::Of(t.gameObject().engine());
  return sys ? sys->Kill(&t, complete) : 0;
}

Sequence NewSequence() {
  TweenSystem* sys = TweenSystem::Current();
  return sys ? sys->NewSequence() : Sequence{};
}

// Without a current system the callback is dropped without being run, and the handle returned is
// dead.
Tween DelayedCall(float delay, TweenCallback fn, bool realTime) {
  TweenSystem* sys = TweenSystem::Current();
  return sys ? sys->DelayedCall(delay, std::move(fn), realTime) : Tween{};
}

int KillAllTweens(bool complete) {
  TweenSystem* sys = TweenSystem::Current();
  return sys ? sys->KillAll(complete) : 0;
}

int KillTweens(const void* target, bool complete) {
  TweenSystem* sys = TweenSystem::Current();
  return sys ? sys->Kill(target, complete) : 0;
}

}  // namespace qe
