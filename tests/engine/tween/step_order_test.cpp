// The step's order: running tweens are stepped curve by curve, yet every callback sees
// each tween made before its own already moved in this step and none made after it, start
// values are read in creation order, the newer of two tweens on one target wins, and the
// grouping survives tweens coming and going.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <vector>

#include "engine/tween/tween_system.h"

namespace qe {
namespace {

constexpr float kDelta = 1.f / 60.f;
constexpr std::array<Ease, 4> kCurves{Ease::OutQuad, Ease::InOutSine, Ease::OutBounce, Ease::OutElastic};

/// A float tweened from 0 to 1 by a bare tween system.
struct Probe {
  float v = 0;
  Ease ease = Ease::OutQuad;
  float duration = 10;
  Tween handle;
  /// The value `elapsed` seconds after its creation, worked out as the runner does.
  float At(double elapsed) const {
    return EvaluateEase(ease, static_cast<float>(elapsed * (1.0 / static_cast<double>(duration))));
  }
};

TEST(TweenStepOrderTest, ACallbackSeesEveryEarlierTweenMovedAndNoLaterOne) {
  std::deque<Probe> probes(40);
  TweenSystem sys;
  std::vector<std::vector<float>> seen(probes.size());
  for (std::size_t i = 0; i < probes.size(); ++i) {
    Probe& p = probes[i];
    p.ease = kCurves[i % kCurves.size()];
    p.handle = sys.To([&p] { return p.v; }, [&p](float x) { p.v = x; }, 1.f, p.duration).SetEase(p.ease);
  }
  // Two of them, amid the others, look at all values whenever they move.
  for (std::size_t watcher : {std::size_t{9}, std::size_t{26}}) {
    probes[watcher].handle.OnUpdate([&, watcher] {
      seen[watcher].clear();
      for (const Probe& p : probes) seen[watcher].push_back(p.v);
    });
  }
  double t = 0;
  for (int frame = 0; frame < 20; ++frame, t += kDelta) sys.Step(kDelta, kDelta);
  const double before = t;
  sys.Step(kDelta, kDelta);
  t += kDelta;
  for (std::size_t watcher : {std::size_t{9}, std::size_t{26}}) {
    ASSERT_EQ(seen[watcher].size(), probes.size());
    for (std::size_t j = 0; j < probes.size(); ++j)
      EXPECT_EQ(seen[watcher][j], probes[j].At(j <= watcher ? t : before)) << "watcher " << watcher << ", tween " << j;
  }
  for (const Probe& p : probes) EXPECT_EQ(p.v, p.At(t));
}

TEST(TweenStepOrderTest, TweensStartingInTheSameStepReadTheirStartValuesInCreationOrder) {
  // Both drive the same value on different curves: the second starts from where the first
  // put it in that step, as when each is stepped in turn.
  float v = 0;
  TweenSystem sys;
  sys.To([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f).SetEase(Ease::OutElastic);
  float secondStart = -1;
  sys.To([&] { return secondStart = v; }, [&](float x) { v = x; }, 2.f, 1.f).SetEase(Ease::InQuad);
  sys.Step(kDelta, kDelta);
  EXPECT_EQ(secondStart, EvaluateEase(Ease::OutElastic, static_cast<float>(static_cast<double>(kDelta))));
  EXPECT_EQ(v, secondStart + (2.f - secondStart) * EvaluateEase(Ease::InQuad, static_cast<float>(static_cast<double>(kDelta))));
}

TEST(TweenStepOrderTest, OfTwoTweensOnOneTargetTheNewerWinsWhateverTheirCurves) {
  // The older one is on a curve the step reaches later: were they stepped curve by curve,
  // the older would write last.
  float v = 0;
  TweenSystem sys;
  sys.To([&] { return v; }, [&](float x) { v = x; }, 1.f, 10.f).SetEase(Ease::OutElastic).SetTarget(&v);
  float newerStart = -1;
  sys.To([&] { return newerStart = v; }, [&](float x) { v = x; }, 5.f, 10.f).SetEase(Ease::InQuad).SetTarget(&v);
  double played = 0;
  for (int frame = 0; frame < 30; ++frame, played += static_cast<double>(kDelta)) sys.Step(kDelta, kDelta);
  const auto at = static_cast<float>(played * (1.0 / 10.0));
  EXPECT_EQ(v, newerStart + (5.f - newerStart) * EvaluateEase(Ease::InQuad, at));
}

TEST(TweenStepOrderTest, InterleavedCurvesStayExactWhileTweensComeAndGo) {
  // Every frame some tweens are killed, some end, new ones join on every curve: each
  // change regroups the step's records, and every tween keeps its own value.
  struct Entry {
    Probe probe;
    int steps = 0;  ///< steps since its creation
    bool killed = false;
  };
  std::deque<Entry> entries;
  TweenSystem sys;
  auto add = [&](int n) {
    for (int k = 0; k < n; ++k) {
      const std::size_t i = entries.size();
      Probe& p = entries.emplace_back().probe;
      p.ease = kCurves[i % kCurves.size()];
      p.duration = 0.2f + static_cast<float>(i % 17) * 0.05f;
      p.handle = sys.To([&p] { return p.v; }, [&p](float x) { p.v = x; }, 1.f, p.duration).SetEase(p.ease);
    }
  };
  add(600);
  for (int frame = 0; frame < 40; ++frame) {
    sys.Step(kDelta, kDelta);
    for (Entry& e : entries) ++e.steps;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const Entry& e = entries[i];
      double played = 0;  // summed as the runner sums it
      for (int k = 0; k < e.steps; ++k) played += static_cast<double>(kDelta);
      if (e.killed) continue;
      if (e.probe.handle.IsActive()) {
        ASSERT_EQ(e.probe.v, e.probe.At(played)) << "tween " << i << " at frame " << frame;
      } else {
        ASSERT_GE(played + 1e-6, e.probe.duration) << "tween " << i << " ended early";
        ASSERT_EQ(e.probe.v, 1.f) << "tween " << i << " at frame " << frame;
      }
    }
    for (std::size_t i = static_cast<std::size_t>(frame) % 11; i < entries.size(); i += 37) {
      if (entries[i].probe.handle.IsActive()) entries[i].killed = true;
      entries[i].probe.handle.Kill();
    }
    add(25);
  }
}

}  // namespace
}  // namespace qe
