// One physics step of a board: four turning rings of 15 dots and two dots in flight,
// then a denser scene of 200 moving circles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody_2d.h"
#include "tests/support/alloc_counter.h"


namespace {

/// Stands in for the dot's contact handlers.
class ContactCounter : public qe::ComponentOf<ContactCounter> {
 public:
  // Stays null until Dot sets it. Both handlers dereference it unchecked, so it must be assigned
  // before the first physics step.
  long long* count = nullptr;
  void OnCollisionEnter2D(qe::Collider2D&, const qe::Contact2D&) override { ++*count; }
  void OnCollisionStay2D(qe::Collider2D&, const qe::Contact2D&) override { ++*count; }
};

// Builds one dot with collider, body and counter. `local` is relative to `parent`, so a ring's
// dots turn with the ring's transform; with a null parent it is a world position.
qe::GameObject& Dot(qe::Engine& engine, long long* counter, qe::Transform* parent, qe::Vec3 local) {
  qe::GameObject& dot = engine.CreateGameObject("dot", parent);
  dot.transform().SetLocalPosition(local);
  dot.AddComponent<qe::CircleCollider2D>(0.4f);
  dot.AddComponent<qe::Rigidbody2D>();
  dot.AddComponent<ContactCounter>().count = counter;
  return dot;
}

void BM_BoardStep(benchmark::State& state) {
  qe::Engine engine;
  auto& physics = engine.AddSystem<qe::PhysicsSystem>();
  long long contacts = 0;
  const float radii[4] = {2.2f, 3.05f, 3.9f, 4.75f};
  const float speeds[4] = {2.f, -3.f, 4.f, -5.f};  // degrees per step
  std::vector<qe::Transform*> rings;
  for (int r = 0; r < 4; ++r) {
    qe::GameObject& ring = engine.CreateGameObject("ring");
    rings.push_back(&ring.transform());
    for (int i = 0; i < 15; ++i) {
      // 15 dots spaced 24 degrees apart close the circle, and each ring starts 7 degrees further
      // on than the last: ring 2, dot 3 sits at 72 + 14 = 86 degrees.
      const float a = (24.f * static_cast<float>(i) + 7.f * static_cast<float>(r)) * qe::kDeg2Rad;
      Dot(engine, &contacts, &ring.transform(), {radii[r] * std::cos(a), radii[r] * std::sin(a), 0});
    }
  }
  qe::Transform& up = Dot(engine, &contacts, nullptr, {0, -6, 0}).transform();
  qe::Transform& down = Dot(engine, &contacts, nullptr, {0, 6, 0}).transform();
  float flight = 0;
  auto advance = [&] {
    for (int r = 0; r < 4; ++r) rings[r]->SetLocalEulerZ(rings[r]->localEulerZ() + speeds[r]);
    // Flight climbs 1.7, 3.4 up to 11.9, which is still below 12, so it reaches 13.6 before going
    // back to 0. The two dots thus cross and repeat their path every nine steps.
    flight = flight >= 12 ? 0 : flight + 1.7f;  // 1.7 units a step, across the whole board
    up.SetPosition({0, -6 + flight, 0});
    down.SetPosition({0, 6 - flight, 0});
  };
  // Two full turns of the slowest ring first, so every buffer has reached its size.
  for (int warm = 0; warm < 360; ++warm) {
    advance();
    physics.OnPhysicsStep(engine, 0.02f);
  }
  // Drops the warm-up's notices, so the per-step figure covers the measured iterations only.
  contacts = 0;
  long long stepAllocations = 0;
  for (auto _ : state) {
    advance();
    // Read after advance(), so allocations made by moving the transforms are left out. The
    // measured time still includes advance().
    const long long before = static_cast<long long>(test_support::AllocationCount());
    physics.OnPhysicsStep(engine, 0.02f);
    stepAllocations += static_cast<long long>(test_support::AllocationCount()) - before;
  }
  state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(stepAllocations) /
                                                     static_cast<double>(state.iterations()));
  state.counters["colliders"] = physics.colliderCount();
  state.counters["notices/step"] =
      benchmark::Counter(static_cast<double>(contacts) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BoardStep);

void BM_ScatteredStep(benchmark::State& state) {
  qe::Engine engine;
  auto& physics = engine.AddSystem<qe::PhysicsSystem>();
  long long contacts = 0;
  const int n = static_cast<int>(state.range(0));
  std::vector<qe::Transform*> movers;
  qe::Random rng;
  // A fixed seed gives the same scatter on each run, which keeps results comparable.
  rng.Seed(7);
  for (int i = 0; i < n; ++i)
    movers.push_back(&Dot(engine, &contacts, nullptr, {rng.Range(-10.f, 10.f), rng.Range(-10.f, 10.f), 0}).transform());
  // The first step over the newly made colliders runs outside the timed loop.
  physics.OnPhysicsStep(engine, 0.02f);
  int tick = 0;
  for (auto _ : state) {
    ++tick;
    // The direction flips every 20 ticks, so the circles swing about 2 units and never drift
    // apart, however many iterations run.
    const float dx = (tick % 40 < 20) ? 0.1f : -0.1f;
    for (std::size_t i = 0; i < movers.size(); ++i) {
      qe::Vec3 p = movers[i]->localPosition();
      // Odd and even circles move in opposite directions. A shared shift would leave their
      // relative positions, and so their contacts, unchanged.
      p.x += (i % 2 ? dx : -dx);
      movers[i]->SetLocalPosition(p);
    }
    physics.OnPhysicsStep(engine, 0.02f);
  }
  state.counters["notices/step"] =
      benchmark::Counter(static_cast<double>(contacts) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ScatteredStep)->Arg(200);

}  // namespace
