#include "framework/core/interpolation_runner.h"

namespace LumoraEngine::Interpolations {
namespace {
constexpr std::size_t kPrefetchAhead = 8;
/// Past the caches' reach (many runs), the memory is asked much earlier too, into the
/// second-level cache, so that the near request above finds the lines on their way.
constexpr std::size_t kFarAhead = 64;
constexpr std::size_t kFarFrom = 32768;
}  // namespace

void InterpolationRunner::StepAll(const RunClock& clock) {
  m_stepping = true;
  const unsigned epoch = m_epoch;
  std::size_t write = 0;
  const bool far = m_runs.size() > kFarFrom;
  // By index: a step may start runs, which reallocates the list.
  for (std::size_t read = 0; read < m_runs.size(); ++read) {
    // The runs live in separate heap blocks: ask for the front of one a few entries
    // ahead (where every run keeps the state a step reads) while this one steps.
    if (far && read + kFarAhead < m_runs.size()) {
      const char* ahead = reinterpret_cast<const char*>(m_runs[read + kFarAhead].run.get());
      __builtin_prefetch(ahead, 0, 2);
      __builtin_prefetch(ahead + 64, 0, 2);
    }
    if (read + kPrefetchAhead < m_runs.size()) {
      const char* ahead = reinterpret_cast<const char*>(m_runs[read + kPrefetchAhead].run.get());
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + 64);
    }
    // Copied out first: the step may start runs, which reallocates the list.
    InterpolationRun& run = *m_runs[read].run;
    const std::uint64_t id = m_runs[read].id;
    const StepFn step = m_runs[read].step;
    const bool alive = step(run, id, clock);
    if (m_epoch != epoch) break;
    if (alive) {
      if (write != read) m_runs[write] = std::move(m_runs[read]);
      ++write;
    }
  }
  if (m_epoch == epoch) m_runs.erase(m_runs.begin() + static_cast<std::ptrdiff_t>(write), m_runs.end());
  m_stepping = false;
  m_dropped.clear();
}

void InterpolationRunner::DropAll() {
  ++m_epoch;
  if (m_stepping) {
    // The run being stepped must outlive its own step.
    for (Entry& e : m_runs) m_dropped.push_back(std::move(e));
  }
  m_runs.clear();
}

}  // namespace LumoraEngine::Interpolations
