// Stepping 10,000 running float interpolations for one frame: the framework's
// interpolation engine (one run loop per interpolation, driven by the engine's frame
// loop) side by side with tweeny, and the heap allocations of a steady frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/interleaved_rounds.h"
#include "tests/support/alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/core/lumora.h"

#if QN_HAVE_TWEENY
#include "tweeny.h"
#endif

namespace {

using LumoraEngine::Lumora;
using LumoraEngine::Interpolations::EaseTypes;
using LumoraEngine::Interpolations::Interpolation;

constexpr int kCount = 10000;
constexpr double kFrame = 1.0 / 60.0;

/// An engine with the hub and kCount endless float interpolations, past warm-up.
struct LumoraScene {
  qe::Engine engine;
  std::vector<float> targets = std::vector<float>(kCount, 0.f);
  std::vector<std::shared_ptr<Interpolation<float>>> running;

  explicit LumoraScene(EaseTypes ease) {
    qe::SetLogToStderr(false);
    running.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
      float* target = &targets[static_cast<std::size_t>(i)];
      auto it = Lumora::To<float>(0.f, 1.f, 2.f, [target](float v) { *target = v; });
      it->SetRepeatCount(-1).SetLoopType(LumoraEngine::Interpolations::LoopTypes::Reverse).SetEaseType(ease);
      it->Start();
      running.push_back(std::move(it));
    }
    for (int f = 0; f < 200; ++f) engine.Frame(kFrame);  // past several cycle ends
  }
};

void BM_LumoraStep10k(benchmark::State& state) {
  LumoraScene scene(static_cast<EaseTypes>(state.range(0)));
  const std::uint64_t before = test_support::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    scene.engine.Frame(kFrame);
    ++frames;
  }
  const std::uint64_t allocs = test_support::AllocationCount() - before;
  benchmark::DoNotOptimize(scene.targets.data());
  state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["ns/interp"] =
      benchmark::Counter(static_cast<double>(frames) * kCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel(LumoraEngine::Interpolations::EaseTypesName(static_cast<EaseTypes>(state.range(0))));
}
BENCHMARK(BM_LumoraStep10k)->Arg(static_cast<int>(EaseTypes::Linear))->Arg(static_cast<int>(EaseTypes::QuadOut))
    ->Unit(benchmark::kMicrosecond);

/// The cost of the engine's frame loop itself, with nothing running.
void BM_EmptyEngineFrame(benchmark::State& state) {
  qe::Engine engine;
  Lumora::Instance();
  for (auto _ : state) engine.Frame(kFrame);
}
BENCHMARK(BM_EmptyEngineFrame)->Unit(benchmark::kMicrosecond);

/// Starting an animation after warm-up: To, Start, run to its end (pooled instance).
void BM_LumoraStartToEnd(benchmark::State& state) {
  qe::Engine engine;
  float target = 0;
  const std::uint64_t before = test_support::AllocationCount();
  std::int64_t n = 0;
  for (auto _ : state) {
    Lumora::To<float>(0.f, 1.f, 0.01f, [&target](float v) { target = v; })->Start();
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    ++n;
  }
  benchmark::DoNotOptimize(target);
  state.counters["allocs/run"] = static_cast<double>(test_support::AllocationCount() - before) / static_cast<double>(n);
}
BENCHMARK(BM_LumoraStartToEnd)->Unit(benchmark::kMicrosecond);

#if QN_HAVE_TWEENY
/// Tweeny with a step callback writing the target, the counterpart of a setter. Tweeny
/// keeps durations in 16 bits, so 60,000 ms stepped by 1 ms is the longest valid run.
void BM_TweenyStep10kCallback(benchmark::State& state) {
  std::vector<float> targets(kCount, 0.f);
  std::vector<tweeny::tween<float>> tweens;
  tweens.reserve(kCount);
  const bool quad = state.range(0) != 0;
  for (int i = 0; i < kCount; ++i) {
    float* target = &targets[static_cast<std::size_t>(i)];
    auto t = tweeny::from(0.f).to(1.f).during(60000);
    if (quad) t.via(tweeny::easing::quadraticOut);
    t.onStep([target](tweeny::tween<float>&, float v) {
      *target = v;
      return false;
    });
    tweens.push_back(std::move(t));
  }
  const std::uint64_t before = test_support::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    for (auto& t : tweens) t.step(1);
    ++frames;
  }
  benchmark::DoNotOptimize(targets.data());
  state.counters["allocs/frame"] = static_cast<double>(test_support::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["ns/interp"] =
      benchmark::Counter(static_cast<double>(frames) * kCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel(quad ? "QuadOut" : "Linear");
}
BENCHMARK(BM_TweenyStep10kCallback)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// Tweeny at its leanest: step and store the returned value, no callback.
void BM_TweenyStep10kReturn(benchmark::State& state) {
  std::vector<float> targets(kCount, 0.f);
  std::vector<tweeny::tween<float>> tweens;
  tweens.reserve(kCount);
  for (int i = 0; i < kCount; ++i) tweens.push_back(tweeny::from(0.f).to(1.f).during(60000));
  std::int64_t frames = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < tweens.size(); ++i) targets[i] = tweens[i].step(1);
    ++frames;
  }
  benchmark::DoNotOptimize(targets.data());
  state.counters["ns/interp"] =
      benchmark::Counter(static_cast<double>(frames) * kCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenyStep10kReturn)->Unit(benchmark::kMicrosecond);

/// One frame of 10,000 framework interpolations (1000 s long, so they stay mid-curve)
/// against tweeny with a step callback over the same stretch of the curve (60,000 ms
/// stepped by 1 ms), interleaved round by round. Both sides hand each new value to a
/// callback that stores it; the curve is the same family and direction on both sides.
template <typename TweenyEasing>
void LumoraVsTweeny(benchmark::State& state, EaseTypes ease, TweenyEasing easing) {
  qe::SetLogToStderr(false);
  qe::Engine engine;
  std::vector<float> targets(kCount, 0.f);
  std::vector<std::shared_ptr<Interpolation<float>>> running;
  running.reserve(kCount);
  for (int i = 0; i < kCount; ++i) {
    float* target = &targets[static_cast<std::size_t>(i)];
    auto it = Lumora::To<float>(0.f, 1.f, 1000.f, [target](float v) { *target = v; });
    it->SetEaseType(ease);
    it->Start();
    running.push_back(std::move(it));
  }
  engine.Frame(kFrame);
  std::vector<float> theirs(kCount, 0.f);
  std::vector<tweeny::tween<float>> tweens;
  tweens.reserve(kCount);
  for (int i = 0; i < kCount; ++i) {
    float* target = &theirs[static_cast<std::size_t>(i)];
    auto t = tweeny::from(0.f).to(1.f).during(60000).via(easing);
    t.onStep([target](tweeny::tween<float>&, float v) {
      *target = v;
      return false;
    });
    tweens.push_back(std::move(t));
  }
  auto ours = [&] {
    engine.Frame(kFrame);
    benchmark::DoNotOptimize(targets.data());
    benchmark::ClobberMemory();
  };
  auto reference = [&] {
    for (auto& t : tweens) t.step(1);
    benchmark::DoNotOptimize(theirs.data());
    benchmark::ClobberMemory();
  };
  qn_bench::PairFigures f;
  for (auto _ : state) f = qn_bench::Interleave(200, ours, reference);
  // Both sides must still be mid-curve and agree on where they are, or the rounds did
  // not compare the same work.
  if (!running.front()->IsPlaying() || tweens.front().progress() >= 1.f) state.SkipWithError("a side reached its end");
  state.counters["ours_min_us"] = f.ours.min;
  state.counters["ours_med_us"] = f.ours.median;
  state.counters["tweeny_min_us"] = f.reference.min;
  state.counters["tweeny_med_us"] = f.reference.median;
  state.counters["ratio_min"] = f.RatioMin();
  state.counters["ratio_med"] = f.RatioMedian();
  state.SetLabel(LumoraEngine::Interpolations::EaseTypesName(ease));
}

using te = tweeny::easing;
#define QN_CURVE(ours, theirs) \
  BENCHMARK_CAPTURE(LumoraVsTweeny, ours, EaseTypes::ours, te::theirs)->Iterations(1)->Unit(benchmark::kMillisecond)
QN_CURVE(Linear, linear);
QN_CURVE(QuadIn, quadraticIn);
QN_CURVE(QuadOut, quadraticOut);
QN_CURVE(QuadInOut, quadraticInOut);
QN_CURVE(CubicIn, cubicIn);
QN_CURVE(CubicOut, cubicOut);
QN_CURVE(CubicInOut, cubicInOut);
QN_CURVE(QuartIn, quarticIn);
QN_CURVE(QuartOut, quarticOut);
QN_CURVE(QuartInOut, quarticInOut);
QN_CURVE(QuintIn, quinticIn);
QN_CURVE(QuintOut, quinticOut);
QN_CURVE(QuintInOut, quinticInOut);
QN_CURVE(SineIn, sinusoidalIn);
QN_CURVE(SineOut, sinusoidalOut);
QN_CURVE(SineInOut, sinusoidalInOut);
QN_CURVE(ExpoIn, exponentialIn);
QN_CURVE(ExpoOut, exponentialOut);
QN_CURVE(ExpoInOut, exponentialInOut);
QN_CURVE(CircIn, circularIn);
QN_CURVE(CircOut, circularOut);
QN_CURVE(CircInOut, circularInOut);
QN_CURVE(ElasticIn, elasticIn);
QN_CURVE(ElasticOut, elasticOut);
QN_CURVE(ElasticInOut, elasticInOut);
QN_CURVE(BackIn, backIn);
QN_CURVE(BackOut, backOut);
QN_CURVE(BackInOut, backInOut);
QN_CURVE(BounceIn, bounceIn);
QN_CURVE(BounceOut, bounceOut);
QN_CURVE(BounceInOut, bounceInOut);
#undef QN_CURVE
#endif


}  // namespace

BENCHMARK_MAIN();
