#pragma once
// Steps every running interpolation of the hub once per frame. Each run is a small state
// machine (Interpolation::Advance) kept in one contiguous list, so a frame with
// thousands of animations is a tight loop that allocates nothing; the hub drives the
// list from a single routine on its object.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace LumoraEngine::Interpolations {

/// The clocks one step of a run reads. In play mode they are the engine's; at editor
/// time the editor's (both deltas are then the editor's frame delta).
struct RunClock {
  long long frame = 0;      ///< frames (editor: ticks) counted by the driver
  double now = 0;           ///< real seconds (editor: the editor clock)
  float delta = 0;          ///< scaled frame delta
  float unscaledDelta = 0;  ///< unscaled frame delta
};

/// The face of an interpolation that the runner steps.
class InterpolationRun {
 public:
  virtual ~InterpolationRun() = default;
  /// Advances run `run` by one frame; false once that run has ended or was replaced.
  virtual bool Advance(std::uint64_t run, const RunClock& clock) = 0;

 protected:
  InterpolationRun() = default;
  InterpolationRun(const InterpolationRun&) = default;
  InterpolationRun& operator=(const InterpolationRun&) = default;
};

class InterpolationRunner {
 public:
  /// Adds run `id` of `run`. The entry keeps a step function made for the run's own
  /// class, so a step needs no look-up in the run's object before its call.
  template <std::derived_from<InterpolationRun> R>
  void Add(std::shared_ptr<R> run, std::uint64_t id) {
    m_runs.push_back(Entry{std::move(run), id, &StepOf<R>});
  }
  /// One frame of every run, in the order they were started. Runs started meanwhile are
  /// visited too (and wait for the next frame); a DropAll meanwhile ends the pass.
  void StepAll(const RunClock& clock);
  /// Forgets every run at once; no callback of theirs runs.
  void DropAll();
  std::size_t Count() const { return m_runs.size(); }

 private:
  using StepFn = bool (*)(InterpolationRun& run, std::uint64_t id, const RunClock& clock);
  template <typename R>
  static bool StepOf(InterpolationRun& run, std::uint64_t id, const RunClock& clock) {
    return static_cast<R&>(run).Advance(id, clock);  // direct for a final class
  }
  struct Entry {
    std::shared_ptr<InterpolationRun> run;  ///< keeps the instance alive while it runs
    std::uint64_t id;
    StepFn step;
  };
  std::vector<Entry> m_runs;
  std::vector<Entry> m_dropped;  ///< dropped during a pass; released when it ends
  unsigned m_epoch = 0;          ///< counts DropAll calls
  bool m_stepping = false;
};

}  // namespace LumoraEngine::Interpolations
