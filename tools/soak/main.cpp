// soak: the careful player plays GAMES levels (default 10,000) headless in one process;
// every 100 games it samples resident memory and the live counters (objects, tweens,
// routines, waiting events). Exit status 1 when memory grew by 5 % or more after the
// warm-up or a counter kept growing.
//   soak [--games 10000] [--every 100] [--warmup 1000] [--data-dir DIR] [--csv FILE]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/host/game_host.h"
#include "engine/core/engine.h"
#include "engine/core/journal.h"
#include "engine/tween/tween_system.h"
#include "tools/careful_session/careful_session.h"
#include "tools/soak/soak_samples.h"

namespace {
namespace fs = std::filesystem;

// Accepts a string only if all of it is one decimal number within min and max, so "10k" and an
// empty string are refused. The range is tested on the long before narrowing, and strtol's clamped
// result for a huge number fails that test too. On failure, out keeps its old value.
bool ReadInt(const char* s, int min, int max, int& out) {
  char* end = nullptr;
  const long v = std::strtol(s, &end, 10);
  if (!end || *end || end == s || v < min || v > max) return false;
  out = static_cast<int>(v);
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  int games = 10000, every = 100, warmup = 1000;
  fs::path dataDir, csv;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    // The empty bodies are intended, as ReadInt does the work inside the condition. A bad value
    // makes the condition false, no later name matches, and the final branch prints the usage.
    if (a == "--games" && hasValue && ReadInt(argv[++i], 1, 100000000, games)) {
    } else if (a == "--every" && hasValue && ReadInt(argv[++i], 1, 1000000, every)) {
    } else if (a == "--warmup" && hasValue && ReadInt(argv[++i], 0, 100000000, warmup)) {
    } else if (a == "--data-dir" && hasValue) {
      dataDir = argv[++i];
    } else if (a == "--csv" && hasValue) {
      csv = argv[++i];
    } else {
      std::cerr << "usage: soak [--games N] [--every N] [--warmup N] [--data-dir DIR] [--csv FILE]\n";
      return 2;
    }
  }
  const bool ownDir = dataDir.empty();
  // The process id keeps two runs at the same time out of each other's directory.
  if (ownDir) dataDir = fs::temp_directory_path() / ("quennel-soak-" + std::to_string(getpid()));
  // Clears leftovers so that the run starts without saved data. This also applies to a directory
  // given with --data-dir, whose contents must be expendable; at the end only the directory named
  // here is removed.
  fs::remove_all(dataDir);

  std::vector<soak::Sample> samples;
  careful_session::SessionOptions o;
  o.dataDir = dataDir;
  const int played = careful_session::RunSession(o, -1, games, [&](int n, app::GameHost& host) {
    if (n % every != 0) return true;
    soak::Sample s;
    s.games = n;
    s.residentKiB = soak::ResidentKiB();
    s.objects = host.engine().AliveObjectCount();
    // Tweens stay at 0 in the sample when the engine has no tween system.
    if (auto* tweens = host.engine().GetSystem<qe::TweenSystem>()) s.tweens = tweens->ActiveCount();
    s.routines = host.engine().RunningRoutineCount();
    s.journal = qe::Journal::Instance().size();
    samples.push_back(s);
    std::fprintf(stderr, "soak: %6d games  %7zu KiB  objects %zu  tweens %d  routines %d  events %zu\n", s.games,
                 s.residentKiB, s.objects, s.tweens, s.routines, s.journal);
    return true;
  });
  if (!csv.empty()) {
    std::ofstream out(csv);
    out << "games,resident_kib,objects,tweens,routines,journal\n";
    for (const auto& s : samples)
      out << s.games << ',' << s.residentKiB << ',' << s.objects << ',' << s.tweens << ',' << s.routines << ','
          << s.journal << '\n';
  }
  // The warm-up is capped at half the requested games, so that short runs keep samples to judge.
  // With --games 1000 and the default warm-up, min(1000, 500) = 500 leaves the samples from 500 to
  // 1000.
  const soak::Verdict v = soak::Judge(samples, std::min(warmup, games / 2), 5.0);
  std::cout << "games " << played << " / resident " << v.startKiB << " KiB after warm-up, " << v.endKiB
            << " KiB at the end (" << (v.growthPercent >= 0 ? "+" : "") << v.growthPercent << " %)\n";
  for (const auto& p : v.problems) std::cout << "problem: " << p << "\n";
  if (ownDir) fs::remove_all(dataDir);
  return v.ok ? 0 : 1;
}
