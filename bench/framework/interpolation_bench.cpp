// Stepping running float interpolations for one frame: the framework's interpolation
// engine (one run loop per interpolation, driven by the engine's frame loop) side by side
// with tweeny (1k to 1M, one curve or four interleaved, random positions, values checked,
// interleaved rounds), and the heap allocations of a steady frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/interleaved_rounds.h"
#include "bench/support/tween_cases.h"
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

/// A curve on both sides: ours, and how a tweeny tween is put on the same family.
struct Curve {
  EaseTypes ours;
  void (*via)(tweeny::tween<float>&);
};
using te = tweeny::easing;
#define QN_VIA(theirs) [](tweeny::tween<float>& t) { t.via(te::theirs); }

/// One frame of `count` framework interpolations (1000 s long, so they stay mid-curve)
/// against tweeny with a step callback, interleaved round by round; interpolation i runs
/// on curves[i % curves.size()] from 0 to 1 at a random position (RandomPositions: a
/// first frame at a time scale that carries each to its position, then scale 1). Tweeny
/// steps 1 ms of 60,000 (its durations are 16-bit). Both sides hand each new value to a
/// callback that stores it. Afterwards every value must be its side's curve at its own
/// progress; a mismatch fails the case.
void LumoraVsTweeny(benchmark::State& state, std::size_t count, std::vector<Curve> curves) {
  constexpr float kDuration = 1000.f;
  qe::SetLogToStderr(false);
  const std::vector<float> positions = qn_bench::RandomPositions(count);
  const std::size_t rounds = qn_bench::RoundsFor(count);
  auto curveOf = [&](std::size_t i) -> const Curve& { return curves[i % curves.size()]; };
  auto engine = std::make_unique<qe::Engine>();
  std::vector<float> targets(count, 0.f);
  std::vector<std::shared_ptr<Interpolation<float>>> running;
  running.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    float* target = &targets[i];
    auto it = Lumora::To<float>(0.f, 1.f, kDuration, [target](float v) { *target = v; });
    it->SetEaseType(curveOf(i).ours).SetTimeScale(positions[i] * kDuration / static_cast<float>(kFrame));
    it->Start();
    running.push_back(std::move(it));
  }
  engine->Frame(kFrame);
  for (auto& it : running) it->SetTimeScale(1.f);
  std::vector<float> theirs(count, 0.f);
  std::vector<tweeny::tween<float>> tweens;
  tweens.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    float* target = &theirs[i];
    auto t = tweeny::from(0.f).to(1.f).during(60000);
    curveOf(i).via(t);
    t.seek(positions[i], true);
    t.onStep([target](tweeny::tween<float>&, float v) {
      *target = v;
      return false;
    });
    tweens.push_back(std::move(t));
  }
  auto ours = [&] {
    engine->Frame(kFrame);
    benchmark::DoNotOptimize(targets.data());
    benchmark::ClobberMemory();
  };
  auto reference = [&] {
    for (auto& t : tweens) t.step(1);
    benchmark::DoNotOptimize(theirs.data());
    benchmark::ClobberMemory();
  };
  qn_bench::PairFigures f;
  for (auto _ : state) f = qn_bench::Interleave(rounds, ours, reference);
  for (std::size_t i = 0; i < count; ++i) {
    const Interpolation<float>& it = *running[i];
    const float at = it.CurrentTime() / it.Duration();
    const float expected = LumoraEngine::Interpolations::easing_equation::Equation(curveOf(i).ours, 0.f, 1.f, at);
    if (!it.IsPlaying() || !(at > 0.04f && at < 0.96f) || !(std::fabs(targets[i] - expected) <= 1e-5f)) {
      qn_bench::FailCase(state, "interpolation " + std::to_string(i) + " shows " + std::to_string(targets[i]) +
                                    ", not " + std::to_string(expected));
      break;
    }
    const float progress = tweens[i].progress();
    if (!(progress > 0.f && progress < 1.f) || theirs[i] != tweens[i].peek(progress)) {
      qn_bench::FailCase(state, "tweeny's tween " + std::to_string(i) + " is not at its own value");
      break;
    }
  }
  running.clear();
  Lumora::Clear();  // the pools' instances go with this case
  engine.reset();
  qn_bench::ReportPair(state, f, count, rounds);
  std::string label;
  for (const Curve& c : curves)
    label += (label.empty() ? "" : "+") + std::string(LumoraEngine::Interpolations::EaseTypesName(c.ours));
  state.SetLabel(label);
}

/// The engine's default curve alone, and four interleaved curves of different cost
/// (the same families as bench_tween's).
const std::vector<Curve> kOneCurve{{EaseTypes::QuadOut, QN_VIA(quadraticOut)}};
const std::vector<Curve> kMixedCurves{{EaseTypes::QuadOut, QN_VIA(quadraticOut)},
                                      {EaseTypes::SineInOut, QN_VIA(sinusoidalInOut)},
                                      {EaseTypes::BounceOut, QN_VIA(bounceOut)},
                                      {EaseTypes::ElasticOut, QN_VIA(elasticOut)}};

void BM_LumoraVsTweenyOneCurve(benchmark::State& state) {
  LumoraVsTweeny(state, static_cast<std::size_t>(state.range(0)), kOneCurve);
}
void BM_LumoraVsTweenyMixed(benchmark::State& state) {
  LumoraVsTweeny(state, static_cast<std::size_t>(state.range(0)), kMixedCurves);
}
BENCHMARK(BM_LumoraVsTweenyOneCurve)
    ->ArgsProduct({{std::begin(qn_bench::kTweenCounts), std::end(qn_bench::kTweenCounts)}})
    ->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LumoraVsTweenyMixed)
    ->ArgsProduct({{std::begin(qn_bench::kTweenCounts), std::end(qn_bench::kTweenCounts)}})
    ->Iterations(1)->Unit(benchmark::kMillisecond);

/// Every curve family on its own, 10,000 interpolations at random positions.
#define QN_CURVE(ours, theirs)                                                                           \
  BENCHMARK_CAPTURE(LumoraVsTweeny, ours, 10000, std::vector<Curve>{{EaseTypes::ours, QN_VIA(theirs)}}) \
      ->Iterations(1)                                                                                    \
      ->Unit(benchmark::kMillisecond)
QN_CURVE(Linear, linear);
QN_CURVE(QuadIn, quadraticIn);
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
#undef QN_VIA
#endif


}  // namespace

QN_BENCHMARK_MAIN_CHECKED()
