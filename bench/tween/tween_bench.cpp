// Stepping many running tweens for one frame, against the tweeny library on the same
// curve (every curve family, interleaved rounds), and the heap allocations of a steady frame, counted by a global
// operator new hook (the goal is zero once the pools are warm).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

#include "bench/support/interleaved_rounds.h"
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
/// One frame of 10,000 running float tweens on one curve, ours and tweeny's interleaved
/// round by round. Both sides walk the same stretch of the curve: ours lasts 1000 s and
/// steps 1/60 s, tweeny's lasts 60,000 ms and steps 1 ms (its durations are 16-bit).
template <typename TweenyEasing>
void StepCurve(benchmark::State& state, Ease ease, TweenyEasing easing) {
  constexpr std::size_t kCount = 10000;
  TweenSystem sys;
  std::vector<float> values(kCount, 0.f);
  for (float& v : values) {
    float* p = &v;
    sys.To([p] { return *p; }, [p](float x) { *p = x; }, 1.f, 1000.f).SetEase(ease);
  }
  sys.Step(kFrame, kFrame);  // start values read
  std::vector<tweeny::tween<float>> tweens;
  tweens.reserve(kCount);
  for (std::size_t i = 0; i < kCount; ++i) tweens.push_back(tweeny::from(0.f).to(1.f).during(60000).via(easing));
  std::vector<float> theirs(kCount, 0.f);
  auto oursStep = [&] {
    sys.Step(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  };
  auto tweenyStep = [&] {
    for (std::size_t i = 0; i < kCount; ++i) theirs[i] = tweens[i].step(1);
    benchmark::DoNotOptimize(theirs.data());
    benchmark::ClobberMemory();
  };
  qn_bench::PairFigures f;
  for (auto _ : state) f = qn_bench::Interleave(200, oursStep, tweenyStep);
  state.counters["ours_min_us"] = f.ours.min;
  state.counters["ours_med_us"] = f.ours.median;
  state.counters["tweeny_min_us"] = f.reference.min;
  state.counters["tweeny_med_us"] = f.reference.median;
  state.counters["ratio_min"] = f.RatioMin();
  state.counters["ratio_med"] = f.RatioMedian();
  state.SetLabel(EaseName(ease));
}

using te = tweeny::easing;
#define QN_CURVE(ours, theirs) BENCHMARK_CAPTURE(StepCurve, ours, Ease::ours, te::theirs)->Iterations(1)->Unit(benchmark::kMillisecond)
QN_CURVE(OutQuad, quadraticOut);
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

BENCHMARK_MAIN();
