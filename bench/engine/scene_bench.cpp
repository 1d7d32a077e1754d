// Closing a scene: 20,000 objects (a list of entries under one root, or 20,000 roots),
// each with a component that updates and one that does not, deleted by loading an empty
// scene, with the tween and physics systems added as the game has them. Only the unload
// is timed; building the scene is not.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"
#include "engine/tween/tween_system.h"

namespace {

struct Ticker : qe::ComponentOf<Ticker> {
  int ticks = 0;
  void Update() override { ++ticks; }
};
struct Label : qe::ComponentOf<Label> {
  std::string text = "entry";
};

void BuildList(qe::Engine& e, int count, bool underOneRoot) {
  qe::GameObject* list = underOneRoot ? &e.CreateGameObject("List") : nullptr;
  for (int i = 0; i < count; ++i) {
    qe::GameObject& o = e.CreateGameObject("Entry", list ? &list->transform() : nullptr);
    o.AddComponent<Ticker>();
    o.AddComponent<Label>();
  }
}

void DeleteScene(benchmark::State& state, bool underOneRoot) {
  const int count = static_cast<int>(state.range(0));
  qe::Engine engine;
  engine.AddSystem<qe::TweenSystem>();
  engine.AddSystem<qe::PhysicsSystem>();
  engine.RegisterScene("list", [&](qe::Engine& e) { BuildList(e, count, underOneRoot); });
  engine.RegisterScene("empty", [](qe::Engine&) {});
  for (auto _ : state) {
    state.PauseTiming();
    engine.LoadSceneNow("list");
    engine.Frame(1.0 / 60);  // started and updated once, as a shown list is
    state.ResumeTiming();
    engine.LoadSceneNow("empty");
  }
  state.counters["objects"] = count;
}

void BM_DeleteListUnderOneRoot(benchmark::State& state) { DeleteScene(state, true); }
void BM_DeleteRoots(benchmark::State& state) { DeleteScene(state, false); }

BENCHMARK(BM_DeleteListUnderOneRoot)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteRoots)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
