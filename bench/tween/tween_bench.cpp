// Stepping many running tweens for one frame, against the tweeny library on the same
// curve (Out-Quad), and the heap allocations of a steady frame, counted by a global
// operator new hook (the goal is zero once the pools are warm).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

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

void BM_StepFloatTweens_Ours(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  TweenSystem sys;
  std::vector<float> values(count, 0.f);
  StartFloatTweens(sys, values);
  for (auto _ : state) {
    sys.Step(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(count));
}
BENCHMARK(BM_StepFloatTweens_Ours)->Arg(1000)->Arg(10000);

#ifdef QN_HAVE_TWEENY
void BM_StepFloatTweens_Tweeny(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  std::vector<tweeny::tween<float>> tweens;
  tweens.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    tweens.push_back(tweeny::from(0.f).to(1.f).during(60000).via(tweeny::easing::quadraticOut));
  std::vector<float> values(count, 0.f);
  for (auto _ : state) {
    // One millisecond a step (tweeny counts whole milliseconds), so the 60 s tweens
    // keep running through the whole measurement.
    for (std::size_t i = 0; i < count; ++i) values[i] = tweens[i].step(1);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(count));
}
BENCHMARK(BM_StepFloatTweens_Tweeny)->Arg(1000)->Arg(10000);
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
