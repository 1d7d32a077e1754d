// The step over long lists of running tweens: the per-curve loops and the blocks of
// elastic tweens computed together must give every tween exactly the value of its own
// curve at its own time, and callbacks must see later tweens as if each were stepped on
// its own.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "engine/tween/tween_system.h"

namespace qe {
namespace {

constexpr float kDelta = 1.f / 60.f;

/// A float tweened from 0 by a bare tween system, and what its value must be.
struct Probe {
  float v = 0;
  Ease ease = Ease::Unset;
  float end = 1;
  float duration = 1;
  float overshoot = kDefaultOvershoot;
  float period = 0;
  bool realTime = false;
  bool paused = false;
  Tween handle;

  void Start(TweenSystem& sys) {
    handle = sys.To([this] { return v; }, [this](float x) { v = x; }, end, duration).SetEase(ease, overshoot, period);
    handle.SetUpdate(realTime);
    if (paused) handle.Pause();
  }
  /// The value after `elapsed` seconds of play: the curve at the elapsed fraction of the
  /// cycle, worked out as the runner does (double time, float progress).
  float Expected(double elapsed) const {
    const float f = static_cast<float>(elapsed * (1.0 / static_cast<double>(duration)));
    return 0.f + end * EvaluateEase(ease, f, overshoot, period);
  }
};

/// Steps with a scaled and a real delta; returns the elapsed times so far (scaled, real).
struct Clock {
  double scaled = 0, real = 0;
  void Step(TweenSystem& sys, float scaledDelta, float realDelta) {
    sys.Step(scaledDelta, realDelta);
    scaled += scaledDelta;
    real += realDelta;
  }
};

TEST(TweenStepTest, EveryTweenOfAMixedListGetsItsOwnCurveExactly) {
  // Every curve, in stretches of a few tweens and one by one, with paused tweens inside
  // the stretches, real-time ones, shaped curves and long elastic stretches (computed a
  // block at a time) that start and end mid-block.
  std::deque<Probe> probes;
  auto add = [&](Ease e, int count) {
    for (int i = 0; i < count; ++i) {
      Probe& p = probes.emplace_back();
      p.ease = e;
      p.end = 1.f + static_cast<float>(probes.size() % 7);
      p.duration = 5.f + static_cast<float>(probes.size() % 11);
      p.paused = probes.size() % 9 == 4;
      p.realTime = probes.size() % 13 == 6;
    }
  };
  for (int e = 0; e < kEaseCount; ++e) add(static_cast<Ease>(e), 1);
  for (int e = 0; e < kEaseCount; ++e) add(static_cast<Ease>(e), 3);
  add(Ease::InElastic, 150);
  add(Ease::OutElastic, 70);
  add(Ease::InOutElastic, 5);
  add(Ease::InQuad, 2);
  add(Ease::InOutElastic, 90);
  Probe& shaped = probes.emplace_back();
  shaped.ease = Ease::OutElastic;
  shaped.overshoot = 2.5f;
  shaped.period = 0.2f;
  add(Ease::OutElastic, 3);

  TweenSystem sys;
  for (Probe& p : probes) p.Start(sys);
  Clock clock;
  for (int frame = 0; frame < 40; ++frame) clock.Step(sys, kDelta, frame % 2 ? kDelta * 0.5f : kDelta * 1.5f);
  for (const Probe& p : probes) {
    SCOPED_TRACE(EaseName(p.ease));
    if (p.paused) {
      EXPECT_EQ(p.v, 0.f);  // the start value was never even read
    } else {
      EXPECT_EQ(p.v, p.Expected(p.realTime ? clock.real : clock.scaled));
    }
  }
}

TEST(TweenStepTest, ACallbackChangesLaterTweensOfTheSameStepAsIfEachWereSteppedAlone) {
  // Elastic tweens are computed a block at a time, the others one by one; either way a
  // callback of the second tween pauses, resumes, kills or re-curves tweens after it,
  // and those see the change in the same step.
  for (Ease curve : {Ease::InElastic, Ease::InQuad}) {
    SCOPED_TRACE(EaseName(curve));
    std::deque<Probe> probes(8);
    for (Probe& p : probes) p.ease = curve;
    probes[5].paused = true;
    TweenSystem sys;
    for (Probe& p : probes) p.Start(sys);
    Clock clock;
    for (int frame = 0; frame < 30; ++frame) clock.Step(sys, kDelta, kDelta);
    const float pausedAt = probes[3].v;
    const float killedAt = probes[6].v;
    probes[1].handle.OnUpdate([&] {
      probes[3].handle.Pause();
      probes[5].handle.Play();
      probes[6].handle.Kill();
      probes[7].handle.SetEase(Ease::Linear);
      probes[7].ease = Ease::Linear;
    });
    clock.Step(sys, kDelta, kDelta);
    for (int i : {0, 1, 2, 4}) EXPECT_EQ(probes[i].v, probes[i].Expected(clock.scaled)) << "tween " << i;
    EXPECT_EQ(probes[3].v, pausedAt);
    EXPECT_EQ(probes[5].v, probes[5].Expected(kDelta));  // resumed in time for its first step
    EXPECT_EQ(probes[6].v, killedAt);
    EXPECT_EQ(probes[7].v, probes[7].Expected(clock.scaled));
  }
}

}  // namespace
}  // namespace qe
