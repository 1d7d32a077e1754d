/*
 * Plays the careful, hand and gap-watching runs of the levels and folds their outcomes into one
 * report per level. With more than one job, the parent lays out a counter and one slot per run in
 * shared memory before it forks. The workers draw run numbers, turn them into level, seed and
 * player with IndexOf, and write plain results into the slots. Meanwhile the parent polls for
 * ended workers, fills in the runs they lost and starts replacements. Only when no worker is left
 * does it read the slots back, in run order.
 */
#include "tools/level_checker/worker_pool.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace level_checker {

namespace {

// Sizes Shared::current, so the number of workers is capped by it as well.
constexpr int kMaxWorkers = 256;

/// The outcome of one run as plain data, so that it can live in shared memory.
struct RunSlot {
  // Set to 2 only after the other fields are written, so a reader that sees 2 also sees the whole
  // outcome.
  std::atomic<int> state;  ///< 0 waiting, 1 taken, 2 done
  bool won;
  int shots;
  float tightest;
  double seconds;
  double difficulty;
  int forecastMisses;
  double narrowestWindow;
  double medianWindow;
  double longestWait;
  int attempts;  ///< a human-hand or gap-watching run: its tries
  // An array rather than a std::string, whose heap pointer would mean nothing in another process;
  // longer reasons are cut to 199 characters.
  char reason[200];
};

struct Shared {
  std::atomic<int> next;
  int count;
  std::atomic<int> current[kMaxWorkers];  ///< run each worker has taken, -1 for none
};

/// Anonymous shared memory that survives fork, unmapped when this goes away.
class SharedBlock {
 public:
  explicit SharedBlock(std::size_t bytes) : m_bytes(bytes) {
    // MAP_SHARED lets the parent see what the children write; a private mapping would give each
    // process its own copy after the fork.
    m_data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    // A throw here skips the destructor, so munmap is not called on MAP_FAILED.
    if (m_data == MAP_FAILED) throw std::runtime_error(std::string("shared memory: ") + std::strerror(errno));
  }
  ~SharedBlock() { munmap(m_data, m_bytes); }
  SharedBlock(const SharedBlock&) = delete;
  SharedBlock& operator=(const SharedBlock&) = delete;
  void* data() const { return m_data; }

 private:
  void* m_data;
  std::size_t m_bytes;
};

// Of the shots only their number is kept, and `attempts` is left as it was.
void StoreRun(RunSlot& slot, const RunResult& r) {
  slot.won = r.won;
  slot.shots = static_cast<int>(r.shots.size());
  slot.tightest = r.tightest;
  slot.seconds = r.seconds;
  slot.difficulty = r.difficulty;
  slot.forecastMisses = r.forecastMisses;
  slot.narrowestWindow = r.narrowestWindow;
  slot.medianWindow = r.medianWindow;
  slot.longestWait = r.longestWait;
  std::snprintf(slot.reason, sizeof slot.reason, "%s", r.reason.c_str());
}

// The tap count travels in `shots`; the fields not set here are not read back by LoadHandRun.
void StoreHandRun(RunSlot& slot, const HandResult& r) {
  slot.won = r.won;
  slot.shots = r.taps;
  slot.attempts = r.attempts;
  std::snprintf(slot.reason, sizeof slot.reason, "%s", r.reason.c_str());
}

HandResult LoadHandRun(const RunSlot& slot) {
  HandResult r;
  r.won = slot.won;
  r.taps = slot.shots;
  r.attempts = slot.attempts;
  r.reason = slot.reason;
  return r;
}

enum class Player { Careful, Hand, Gaps };

/// Runs are numbered careful ones first (level by level, seed by seed), then the hand's,
/// then the gap watcher's.
struct RunIndex {
  std::size_t level;
  int seedIndex;
  Player player;
};

// With 3 levels, 5 careful and 12 hand seeds, runs 0 to 14 are careful and 15 to 50 the hand's.
// Run 7 is level index 1, seed index 2; run 20 gives h = 5, so level index 0, seed index 5. A
// player with 0 seeds gets no numbers, so its division by zero is not reached.
RunIndex IndexOf(int i, std::size_t levels, const CheckOptions& o) {
  const int careful = static_cast<int>(levels) * o.seeds, hand = static_cast<int>(levels) * o.handSeeds;
  if (i < careful) return {static_cast<std::size_t>(i / o.seeds), i % o.seeds, Player::Careful};
  if (i < careful + hand) {
    const int h = i - careful;
    return {static_cast<std::size_t>(h / o.handSeeds), h % o.handSeeds, Player::Hand};
  }
  const int g = i - careful - hand;
  return {static_cast<std::size_t>(g / o.gapSeeds), g % o.gapSeeds, Player::Gaps};
}

RunResult LoadRun(const RunSlot& slot) {
  RunResult r;
  r.won = slot.won;
  // Restores the number of shots only; the elements are default ones without the played data.
  r.shots.resize(static_cast<std::size_t>(std::max(slot.shots, 0)));
  r.tightest = slot.tightest;
  r.seconds = slot.seconds;
  r.difficulty = slot.difficulty;
  r.forecastMisses = slot.forecastMisses;
  r.narrowestWindow = slot.narrowestWindow;
  r.medianWindow = slot.medianWindow;
  r.longestWait = slot.longestWait;
  r.reason = slot.reason;
  return r;
}

[[noreturn]] void WorkerLoop(int worker, Shared& shared, RunSlot* slots, const std::vector<Level>& levels,
                             const CheckOptions& o) {
  for (;;) {
    // The atomic add gives a number to one worker only. The counter runs past `count` at the end,
    // as each worker draws once more before it stops.
    const int i = shared.next.fetch_add(1);
    if (i >= shared.count) break;
    RunSlot& slot = slots[i];
    shared.current[worker].store(i);
    slot.state.store(1);
    const RunIndex at = IndexOf(i, levels.size(), o);
    const std::uint32_t seed = SeedOf(o, at.seedIndex);
    switch (at.player) {
      case Player::Careful: StoreRun(slot, PlayLevel(levels[at.level], seed, o.player)); break;
      case Player::Hand: StoreHandRun(slot, PlayByHand(levels[at.level], seed, o.hand)); break;
      case Player::Gaps: StoreHandRun(slot, PlayByGaps(levels[at.level], seed, o.gap)); break;
    }
    // Done is stored before `current` is cleared: a worker that dies between the two leaves a
    // finished slot, which the parent keeps.
    slot.state.store(2);
    shared.current[worker].store(-1);
  }
  // _exit does not flush stdio, so output still buffered by the runs would be lost without this.
  std::fflush(nullptr);
  _exit(0);  // no destructors or exit handlers of the parent's copy
}

}  // namespace

// hardware_concurrency may return 0 when the number is not known.
int HardwareJobs() { return std::max(1u, std::thread::hardware_concurrency()); }

std::vector<LevelReport> CheckLevels(const std::vector<Level>& levels, const CheckOptions& o, int jobs,
                                     const ProgressFn& progress) {
  std::vector<LevelReport> reports(levels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) reports[i].levelNumber = levels[i].levelNumber;
  const int total =
      static_cast<int>(levels.size()) * (std::max(o.seeds, 0) + std::max(o.handSeeds, 0) + std::max(o.gapSeeds, 0));
  if (total == 0) return reports;

  if (jobs <= 1) {
    int done = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      for (int s = 0; s < o.seeds; ++s) {
        AddRun(reports[i], SeedOf(o, s), PlayLevel(levels[i], SeedOf(o, s), o.player));
        if (progress) progress(++done, total);
      }
      for (int s = 0; s < o.handSeeds; ++s) {
        AddHandRun(reports[i], PlayByHand(levels[i], SeedOf(o, s), o.hand));
        if (progress) progress(++done, total);
      }
      for (int s = 0; s < o.gapSeeds; ++s) {
        AddGapRun(reports[i], PlayByGaps(levels[i], SeedOf(o, s), o.gap));
        if (progress) progress(++done, total);
      }
      FinishReport(reports[i]);
    }
    return reports;
  }

  SharedBlock block(sizeof(Shared) + sizeof(RunSlot) * static_cast<std::size_t>(total));
  auto* shared = new (block.data()) Shared{};
  shared->next.store(0);
  shared->count = total;
  // The slots follow the header directly, so sizeof(Shared) must be a multiple of RunSlot's
  // alignment. With 4-byte ints it is 4 + 4 + 256 * 4 = 1032, which 8 divides; an odd kMaxWorkers
  // would break this.
  auto* slots = reinterpret_cast<RunSlot*>(static_cast<char*>(block.data()) + sizeof(Shared));
  for (int i = 0; i < total; ++i) {
    new (&slots[i]) RunSlot{};
    slots[i].state.store(0);
  }

  for (auto& c : shared->current) c.store(-1);

  std::fflush(nullptr);  // nothing buffered may be written twice
  const int n = std::min({jobs, total, kMaxWorkers});
  std::vector<pid_t> workers(static_cast<std::size_t>(n), -1);
  // Clears `current` before the fork, so that a replacement is not taken to hold its predecessor's
  // run. The child never returns from WorkerLoop; a failed fork returns false.
  auto spawn = [&](int w) {
    shared->current[w].store(-1);
    const pid_t pid = fork();
    if (pid == 0) WorkerLoop(w, *shared, slots, levels, o);
    workers[static_cast<std::size_t>(w)] = pid;
    return pid > 0;
  };
  int alive = 0;
  for (int w = 0; w < n; ++w) alive += spawn(w) ? 1 : 0;
  if (alive == 0) throw std::runtime_error(std::string("no worker process could be started: ") + std::strerror(errno));

  int lastDone = -1;
  while (alive > 0) {
    int status = 0;
    // WNOHANG returns 0 while the workers are busy, which leaves time to report progress.
    const pid_t pid = waitpid(-1, &status, WNOHANG);
    // An error such as ECHILD means nothing is left to wait for; unfinished runs are then reported
    // as not played below.
    if (pid < 0 && errno != EINTR) break;
    if (pid > 0) {
      const auto it = std::find(workers.begin(), workers.end(), pid);
      // Waiting for -1 can also collect a child of this process that is not one of the workers.
      if (it == workers.end()) continue;
      const int w = static_cast<int>(it - workers.begin());
      *it = -1;
      --alive;
      const int taken = shared->current[w].load();
      if (taken >= 0 && slots[taken].state.load() != 2) {
        // The run it was playing is lost with it; a new worker takes over the rest.
        RunResult r;
        r.reason = WIFSIGNALED(status) ? "the worker process crashed (signal " + std::to_string(WTERMSIG(status)) + ")"
                                       : "the worker process ended during the run";
        // The dead worker can no longer write, so the parent may fill its slot. StoreRun also sets
        // what LoadHandRun reads, apart from `attempts`.
        StoreRun(slots[taken], r);
        slots[taken].attempts = o.hand.maxAttempts;  // a person's run lost this way counts as given up
        slots[taken].state.store(2);
      }
      // A worker that ended normally has already seen the counter reach `total`, so it is not
      // replaced.
      if (shared->next.load() < total && spawn(w)) ++alive;
      continue;
    }
    if (progress) {
      int done = 0;
      for (int i = 0; i < total; ++i) done += slots[i].state.load() == 2 ? 1 : 0;
      if (done != lastDone) progress(done, total);
      lastDone = done;
    }
    usleep(20000);
  }

  // For one level this adds the runs in the same order as the single-process path, whichever
  // worker finished first.
  for (int i = 0; i < total; ++i) {
    const RunIndex at = IndexOf(i, levels.size(), o);
    LevelReport& rep = reports[at.level];
    const std::uint32_t seed = SeedOf(o, at.seedIndex);
    const bool done = slots[i].state.load() == 2;
    if (at.player != Player::Careful) {
      HandResult r = done ? LoadHandRun(slots[i]) : HandResult{};
      // An unfinished slot may be half written, so nothing is loaded from it.
      if (!done) r.reason = "not played (no worker was left)", r.attempts = o.hand.maxAttempts;
      if (at.player == Player::Hand) AddHandRun(rep, r);
      else AddGapRun(rep, r);
    } else if (done) {
      AddRun(rep, seed, LoadRun(slots[i]));
    } else {
      RunResult r;
      r.reason = "not played (no worker was left)";
      AddRun(rep, seed, r);
    }
  }
  for (LevelReport& rep : reports) FinishReport(rep);
  if (progress) progress(total, total);
  return reports;
}

}  // namespace level_checker
