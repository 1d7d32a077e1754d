// Stepping many running tweens for one frame against the tweeny library doing the same
// work (1k to 1M tweens, one curve or four interleaved, random positions, values checked,
// interleaved rounds), and the heap allocations of a steady frame, counted by a global
// operator new hook (the goal is zero once the pools are warm).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <new>
#include <vector>

#include "bench/support/interleaved_rounds.h"
#include "bench/support/tween_cases.h"
#include "engine/core/engine.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_system.h"
#include "tests/support/alloc_counter.h"

#ifdef QN_HAVE_TWEENY
#include <tweeny.h>
#endif


namespace {

using namespace qe;

constexpr float kFrame = 1.f / 60.f;

/// `count` float tweens through a getter and a setter, long enough never to finish.
void StartFloatTweens(TweenSystem& sys, std::vector<float>& values) {
  for (float& v : values) {
    float* p = &v;
    sys.To([p] { return *p; }, [p](float x) { *p = x; }, 1.f, 1e6f);  // default curve: Out-Quad
  }
  sys.Step(kFrame, kFrame);  // start values read
}

#ifdef QN_HAVE_TWEENY
/// A curve on both sides: ours, and how a tweeny tween is put on the same family.
struct Curve {
  Ease ours;
  void (*via)(tweeny::tween<float>&);
};
using te = tweeny::easing;
#define QN_VIA(theirs) [](tweeny::tween<float>& t) { t.via(te::theirs); }

/// Where our tweens stand when the rounds begin: a first step of kLead seconds puts
/// tween i, kLead / position[i] seconds long, at position[i] of its cycle.
constexpr float kLead = 500.f;

/// One frame of `count` running float tweens, ours and tweeny's interleaved round by
/// round; tween i runs on curves[i % curves.size()] from 0 to 1, at a random position
/// (RandomPositions). Ours steps 1/60 s and hands each value to a setter; tweeny steps
/// 1 ms of 60,000 (its durations are 16-bit) and the loop stores the value it returns.
/// Afterwards every value of ours must equal the curve's formula at the time played, and
/// every value of tweeny's what tweeny computes at its progress; a mismatch fails the case.
void StepTweens(benchmark::State& state, std::size_t count, std::vector<Curve> curves) {
  const std::vector<float> positions = qn_bench::RandomPositions(count);
  const std::size_t rounds = qn_bench::RoundsFor(count);
  auto curveOf = [&](std::size_t i) -> const Curve& { return curves[i % curves.size()]; };

  auto sys = std::make_unique<TweenSystem>();
  std::vector<float> values(count, 0.f);
  std::vector<float> durations(count);
  for (std::size_t i = 0; i < count; ++i) {
    float* p = &values[i];
    durations[i] = kLead / positions[i];
    sys->To([p] { return *p; }, [p](float x) { *p = x; }, 1.f, durations[i]).SetEase(curveOf(i).ours);
  }
  sys->Step(kLead, kLead);  // start values read; every tween at its position

  std::vector<tweeny::tween<float>> tweens;
  tweens.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    tweens.push_back(tweeny::from(0.f).to(1.f).during(60000));
    curveOf(i).via(tweens.back());
    tweens.back().seek(positions[i], true);
  }
  std::vector<float> theirs(count, 0.f);

  auto oursStep = [&] {
    sys->Step(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  };
  auto tweenyStep = [&] {
    for (std::size_t i = 0; i < count; ++i) theirs[i] = tweens[i].step(1);
    benchmark::DoNotOptimize(theirs.data());
    benchmark::ClobberMemory();
  };
  qn_bench::PairFigures f;
  for (auto _ : state) f = qn_bench::Interleave(rounds, oursStep, tweenyStep);

  // The time our tweens played, summed as the system sums it: the lead, then a frame for
  // the warm-up call and each round.
  double played = kLead;
  for (std::size_t k = 0; k < rounds + 1; ++k) played += static_cast<double>(kFrame);
  for (std::size_t i = 0; i < count; ++i) {
    const auto at = static_cast<float>(played * (1.0 / static_cast<double>(durations[i])));
    const float expected = EvaluateEase(curveOf(i).ours, at, kDefaultOvershoot, 0.f);
    if (!(at > 0.f && at < 1.f) || values[i] != expected) {
      qn_bench::FailCase(state, "tween " + std::to_string(i) + " (" + EaseName(curveOf(i).ours) + ") shows " +
                                    std::to_string(values[i]) + ", not " + std::to_string(expected));
      return;
    }
    const float progress = tweens[i].progress();
    if (!(progress > 0.f && progress < 1.f) || theirs[i] != tweens[i].peek(progress)) {
      qn_bench::FailCase(state, "tweeny's tween " + std::to_string(i) + " is not at its own value");
      return;
    }
  }
  qn_bench::ReportPair(state, f, count, rounds);
  std::string label;
  for (const Curve& c : curves) label += (label.empty() ? "" : "+") + std::string(EaseName(c.ours));
  state.SetLabel(label);
}

/// The default curve alone, and four interleaved curves of different cost: the default,
/// the rings' smooth turn, a piecewise curve and the heaviest (a power and a sine).
const std::vector<Curve> kOneCurve{{Ease::OutQuad, QN_VIA(quadraticOut)}};
const std::vector<Curve> kMixedCurves{{Ease::OutQuad, QN_VIA(quadraticOut)},
                                      {Ease::InOutSine, QN_VIA(sinusoidalInOut)},
                                      {Ease::OutBounce, QN_VIA(bounceOut)},
                                      {Ease::OutElastic, QN_VIA(elasticOut)}};

void BM_StepOneCurve(benchmark::State& state) { StepTweens(state, static_cast<std::size_t>(state.range(0)), kOneCurve); }
void BM_StepMixedCurves(benchmark::State& state) {
  StepTweens(state, static_cast<std::size_t>(state.range(0)), kMixedCurves);
}
BENCHMARK(BM_StepOneCurve)->ArgsProduct({{std::begin(qn_bench::kTweenCounts), std::end(qn_bench::kTweenCounts)}})
    ->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepMixedCurves)->ArgsProduct({{std::begin(qn_bench::kTweenCounts), std::end(qn_bench::kTweenCounts)}})
    ->Iterations(1)->Unit(benchmark::kMillisecond);

/// Every curve family on its own, 10,000 tweens at random positions.
#define QN_CURVE(ours, theirs) \
  BENCHMARK_CAPTURE(StepTweens, ours, 10000, std::vector<Curve>{{Ease::ours, QN_VIA(theirs)}})->Iterations(1)->Unit(benchmark::kMillisecond)
QN_CURVE(InQuad, quadraticIn);
QN_CURVE(InOutQuad, quadraticInOut);
QN_CURVE(InCubic, cubicIn);
QN_CURVE(OutCubic, cubicOut);
QN_CURVE(InOutCubic, cubicInOut);
QN_CURVE(InSine, sinusoidalIn);
QN_CURVE(OutSine, sinusoidalOut);
QN_CURVE(InOutSine, sinusoidalInOut);
QN_CURVE(InElastic, elasticIn);
QN_CURVE(OutElastic, elasticOut);
QN_CURVE(InOutElastic, elasticInOut);
QN_CURVE(InBounce, bounceIn);
QN_CURVE(OutBounce, bounceOut);
QN_CURVE(InOutBounce, bounceInOut);
QN_CURVE(Linear, linear);
#undef QN_CURVE
#undef QN_VIA
#endif

/// Calling 10,000 setters stored in our inline callable against std::function, with a
/// capture (three pointers) too big for std::function's own small buffer.
template <typename Fn>
void CallSetters(benchmark::State& state) {
  std::vector<float> values(10000, 0.f);
  float scale = 2.f, offset = 1.f;
  long long before = static_cast<long long>(test_support::AllocationCount());
  std::vector<Fn> setters;
  setters.reserve(values.size());
  for (float& v : values) {
    float* p = &v;
    float* s = &scale;
    float* o = &offset;
    setters.emplace_back([p, s, o](float x) { *p = x * *s + *o; });
  }
  state.counters["allocs_to_store"] = static_cast<double>(static_cast<long long>(test_support::AllocationCount()) - before - 1);  // minus the vector's own
  float x = 0.f;
  for (auto _ : state) {
    for (auto& f : setters) f(x);
    x += 0.001f;
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(values.size()));
}
void BM_CallSetters_InlineFunction(benchmark::State& state) { CallSetters<InlineFunction<void(float)>>(state); }
void BM_CallSetters_StdFunction(benchmark::State& state) { CallSetters<std::function<void(float)>>(state); }
BENCHMARK(BM_CallSetters_InlineFunction);
BENCHMARK(BM_CallSetters_StdFunction);

/// A steady game frame: 10,000 running tweens, four ring rotations that relaunch their
/// sequences from the per-cycle callback, moves and a delayed call started every few
/// frames. Reports the heap allocations per frame once the pools are warm.
struct Ring {
  Transform* ring;
  float target;
  Sequence current;
  void Launch() {
    current.Kill();
    current = NewSequence();
    current.Append(DORotate(*ring, target, 0.1f).SetEase(Ease::InOutSine)).SetLoops(2, LoopType::Yoyo);
    current.OnStepComplete([this] { Launch(); });
  }
};

void BM_SteadyFrame(benchmark::State& state) {
  Engine engine;
  TweenSystem& sys = engine.AddSystem<TweenSystem>();
  std::vector<float> values(10000, 0.f);
  StartFloatTweens(sys, values);
  std::vector<Ring> rings;
  rings.reserve(4);
  for (int i = 0; i < 4; ++i) rings.push_back({&engine.CreateGameObject("Ring").transform(), i % 2 ? 400.f : -400.f, {}});
  for (Ring& r : rings) r.Launch();
  Transform& dot = engine.CreateGameObject("Dot").transform();
  int frame = 0, calls = 0;
  auto busyFrame = [&] {
    if (++frame % 6 == 0) {
      DOKill(dot);
      DOMoveY(dot, static_cast<float>(frame % 12), 0.1f).SetEase(Ease::Linear).OnUpdate([&calls] { ++calls; });
      sys.DelayedCall(0.05f, [&calls] { ++calls; }, true);
    }
    engine.Frame(kFrame);
  };
  for (int i = 0; i < 240; ++i) busyFrame();  // warm-up: pools and vectors reach their size
  const long long before = static_cast<long long>(test_support::AllocationCount());
  long long frames = 0;
  for (auto _ : state) {
    busyFrame();
    ++frames;
  }
  const double perFrame = static_cast<double>(static_cast<long long>(test_support::AllocationCount()) - before) / static_cast<double>(frames);
  state.counters["allocs_per_frame"] = perFrame;
  state.counters["callbacks"] = calls;
}
BENCHMARK(BM_SteadyFrame);

}  // namespace

QN_BENCHMARK_MAIN_CHECKED()
