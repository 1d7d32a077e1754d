// crashtest: plays the headless game with the careful player over one data folder and
// kills it with SIGKILL at random moments, N times. After each kill the store must open
// without damage, pass SQLite's integrity check, and hold every value reported saved.
//   crashtest [--kills 1000] [--data-dir DIR] [--seed 1] [--min-ms 150] [--max-ms 2500] [--quiet]
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/store/data_dir.h"
#include "engine/store/kv_store.h"
#include "engine/store/sqlite_db.h"
#include "tools/careful_session/careful_session.h"
#include "tools/crashtest/store_model.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const char* kUsage =
    "usage: crashtest [--kills N] [--data-dir DIR] [--seed S] [--min-ms MS] [--max-ms MS] [--quiet]\n"
    "Kills the headless game N times (default 1000) at random moments of careful play over one\n"
    "data folder (default: a fresh temporary one) and checks the store after each kill.\n"
    "Prints runs / corrupt / lost. Exit status: 0 when nothing was corrupt or lost, 1 otherwise,\n"
    "2 on bad usage.\n";

/// The keys the studio cares most about; each is reported once it has been seen saved.
const char* kWatched[] = {"LastPlayed", "LevelUnlocked", "missionNum0", "Adstimes", "Black", "Sound", "userlanguage",
                          "AutoShowRate"};

// Takes the text only when all of it is a decimal number within [min, max]: "" fails on end == s
// and "12x" on *end. strtol clamps an overflowing number to the ends of long, so the range test
// refuses it when the limits lie inside them. On failure `out` keeps its default.
bool ReadLong(const char* s, long min, long max, long& out) {
  char* end = nullptr;
  const long v = std::strtol(s, &end, 10);
  if (!end || *end || end == s || v < min || v > max) return false;
  out = v;
  return true;
}

/// Reads what the child reported into the model until `deadline` (or until it closed
/// the pipe); keeps a partial last line for the next call.
void ReadReports(int fd, Clock::time_point deadline, std::string& partial, crashtest::StoreModel& model,
                 bool untilEof) {
  char buf[65536];
  for (;;) {
    int timeout = 200;
    if (!untilEof) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return;
      timeout = static_cast<int>(left);
    }
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, timeout);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      // While draining to the end a timeout only means another try; the loop finishes when read
      // finds the pipe closed.
      if (untilEof) continue;
      return;
    }
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return;  // closed: the child is dead
    partial.append(buf, static_cast<std::size_t>(n));
    std::size_t nl;
    // Only whole lines reach the model. When a read ends inside a line, that piece waits in
    // `partial` for the rest, and a line cut short by the kill is never applied.
    while ((nl = partial.find('\n')) != std::string::npos) {
      model.Apply(partial.substr(0, nl));
      partial.erase(0, nl + 1);
    }
  }
}

// Returns "ok" or the first problem SQLite reports. Opening without the create flag makes a
// missing file an error instead of a new empty database, and write access lets SQLite roll back a
// transaction the kill interrupted.
std::string IntegrityVerdict(const fs::path& file) {
  qe::SqliteDb db;
  if (!db.Open(file, SQLITE_OPEN_READWRITE)) return "cannot open: " + db.ErrorMessage();
  qe::SqliteStatement check = db.Prepare("PRAGMA integrity_check");
  if (!check || check.Step() != qe::StepResult::Row) return "cannot check: " + db.ErrorMessage();
  return check.ColumnText(0);
}

}  // namespace

int main(int argc, char** argv) {
  long kills = 1000, seed = 1, minMs = 150, maxMs = 2500;
  fs::path dataDir;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--quiet") {
      quiet = true;
    } else if (a == "--help") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--kills" && hasValue && ReadLong(argv[++i], 1, 10000000, kills)) {
    } else if (a == "--seed" && hasValue && ReadLong(argv[++i], 0, 0xFFFFFFFFL, seed)) {
    } else if (a == "--min-ms" && hasValue && ReadLong(argv[++i], 1, 600000, minMs)) {
    } else if (a == "--max-ms" && hasValue && ReadLong(argv[++i], 1, 600000, maxMs)) {
    } else if (a == "--data-dir" && hasValue) {
      dataDir = argv[++i];
    } else {
      std::cerr << "crashtest: bad argument '" << a << "'\n" << kUsage;
      return 2;
    }
  }
  // --min-ms 3000 with the default maximum of 2500 gives a fixed delay of 3000 ms, and the modulus
  // in the delay below stays at least 1.
  if (maxMs < minMs) maxMs = minMs;
  bool ownDir = false;
  if (dataDir.empty()) {
    dataDir = fs::temp_directory_path() / ("quennel-crashtest-" + std::to_string(getpid()));
    fs::remove_all(dataDir);
    ownDir = true;
  }
  fs::create_directories(dataDir);
  const fs::path file = qe::StoreFilePath(dataDir);
  qe::SetLogToStderr(false);

  std::mt19937 rng(static_cast<std::uint32_t>(seed));
  // One model lives through all the runs, so a value saved in run 3 must still be there after the
  // kill in run 9 unless a later save replaced it.
  crashtest::StoreModel model;
  long runs = 0, corrupt = 0, lost = 0, killedMidPlay = 0;
  std::set<std::string> seen;
  const char* languages[] = {"", "French", "German", "Japanese", "Arabic", "English", "Thai"};

  for (long run = 0; run < kills; ++run) {
    careful_session::SessionOptions session;
    session.dataDir = dataDir;
    session.seed = rng();
    session.toggleSound = rng() % 4 == 0;
    session.toggleBlack = rng() % 6 == 0;
    session.language = languages[rng() % std::size(languages)];
    // With the defaults this is 150 + rng() % 2351, so 150 to 2500 ms, both ends included.
    const long delay = minMs + static_cast<long>(rng() % static_cast<std::uint32_t>(maxMs - minMs + 1));

    int fds[2];
    if (pipe(fds) != 0) {
      std::perror("crashtest: pipe");
      return 1;
    }
    // Text still buffered at the fork would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
      std::perror("crashtest: fork");
      return 1;
    }
    if (pid == 0) {
      close(fds[0]);
      alarm(600);  // never outlive a parent that died
      careful_session::RunSession(session, fds[1]);
      _exit(0);
    }
    // The parent must drop its own write end, or the pipe would not read as closed after the
    // child's death and the drain below would never finish.
    close(fds[1]);
    std::string partial;
    // This call is also the random delay. Reading all the while keeps the child from blocking on a
    // full pipe.
    ReadReports(fds[0], Clock::now() + std::chrono::milliseconds(delay), partial, model, false);
    // Has to be asked before the kill: 0 means the child was still running, and only such runs
    // count as killed during play.
    const bool alive = waitpid(pid, nullptr, WNOHANG) == 0;
    kill(pid, SIGKILL);
    // Bytes in the pipe outlive the child. Commits reported just before the kill must be in the
    // model before the file is compared with it.
    ReadReports(fds[0], Clock::now(), partial, model, true);  // what it wrote before dying
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    ++runs;
    killedMidPlay += alive;

    if (fs::exists(file)) {
      const std::string verdict = IntegrityVerdict(file);
      qe::KvStore store;
      const bool opened = store.Open(file);
      if (verdict != "ok" || !opened || store.ProblemCount() > 0) {
        ++corrupt;
        std::cerr << "run " << run + 1 << ": the store is damaged (" << verdict << "; "
                  << (store.LastProblem().empty() ? "opened" : store.LastProblem()) << ")\n";
      }
      // `lost` counts runs, not keys: two values gone in one run print two lines and add 1. The
      // model then takes over the file's contents, so the same loss isn't counted again in the
      // next run.
      const auto gone = model.CheckAndResync(store);
      if (!gone.empty()) {
        ++lost;
        for (const auto& g : gone) std::cerr << "run " << run + 1 << ": lost " << g << "\n";
      }
      for (const char* k : kWatched)
        if (model.Knows(k)) seen.insert(k);
    }
    if (!quiet && (run + 1) % 50 == 0)
      std::cerr << "crashtest: " << run + 1 << " runs, " << corrupt << " corrupt, " << lost << " lost\n";
  }

  std::string watched;
  for (const char* k : kWatched) watched += std::string(watched.empty() ? "" : ", ") + k + (seen.count(k) ? "" : " (never saved)");
  qe::KvStore last;
  last.Open(file);
  std::cout << "runs " << runs << " / corrupt " << corrupt << " / lost " << lost << "\n"
            << "killed during play: " << killedMidPlay << "; keys checked: " << model.KeyCount()
            << "; level reached: " << last.GetInt("LevelUnlocked", 1) << "\n"
            << "watched keys: " << watched << "\n";
  last.Close();
  if (ownDir) fs::remove_all(dataDir);
  return corrupt + lost > 0 ? 1 : 0;
}
