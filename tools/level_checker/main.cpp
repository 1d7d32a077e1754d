// level-checker: plays every level of a level table with the careful player on several
// seeds and reports which levels are won on all of them.
//   level-checker --table content/levels/levels.tsv --seeds 5 [--levels 1-100] [--jobs N] [--report out.tsv]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/gameplay/level_table.h"
#include "tools/level_checker/check_summary.h"
#include "tools/level_checker/worker_pool.h"

namespace {

using namespace level_checker;

// The defaults quoted here are plain text that repeats CheckOptions and PlayerOptions (5 seeds,
// first seed 1, margin 0.1), so a change there has to be made here as well.
const char* kUsage =
    "usage: level-checker [--table FILE] [--seeds N] [--first-seed S] [--levels 1-100,205] [--jobs N]\n"
    "                     [--report FILE] [--margin GAP] [--hand N] [--gaps N] [--quiet]\n"
    "Plays each level with a careful player once per seed and reports whether it was won.\n"
    "  --table FILE     level table (default: the committed content/levels/levels.tsv)\n"
    "  --seeds N        games per level, seeds S .. S+N-1 (default 5)\n"
    "  --first-seed S   first seed (default 1)\n"
    "  --levels LIST    only these level numbers\n"
    "  --jobs N         worker processes (default: one per hardware thread)\n"
    "  --report FILE    write one row per level (tab-separated)\n"
    "  --margin GAP     smallest gap between dot edges the player accepts (default 0.1)\n"
    "  --hand N         also let N human-hand players (seeds S .. S+N-1) try each level until they\n"
    "                   win it, and report the expected attempts\n"
    "  --gaps N         also let N gap watchers (players that aim at the largest gap they see, seeds\n"
    "                   S .. S+N-1) try each level until they win it, and report their attempts\n"
    "  --quiet          no progress line\n"
    "Exit status: 0 when every level was won on every seed, 1 otherwise, 2 on bad usage.\n";

// Reads a whole number within [min, max] and writes `out` only on success, so a refused value
// leaves the default in place. stol throws on text without a number and on values beyond long, and
// the count of used characters refuses leftovers such as "5x". The range is checked while the
// value is still a long, before it is narrowed to int.
bool ReadInt(const std::string& s, int min, int max, int& out) {
  try {
    std::size_t used = 0;
    const long v = std::stol(s, &used);
    if (used != s.size() || v < min || v > max) return false;
    out = static_cast<int>(v);
    return true;
  } catch (...) {
    return false;
  }
}

// Returns the exit status for bad usage, so that main can report and leave in one statement.
int Usage(const std::string& problem) {
  std::cerr << "level-checker: " << problem << "\n" << kUsage;
  return 2;
}

}  // namespace

// Reads the options, loads and filters the levels, plays them, then prints the results. Every exit
// with status 2 comes before the first game is played.
int main(int argc, char** argv) {
  qe::SetLogToStderr(false);  // the game's console lines would drown the report
  std::string table = Tamarow::Quennel2_Velloran::DefaultLevelTablePath(), report;
  // Left unset unless --levels is given, which means every level of the table.
  std::optional<std::vector<std::pair<int, int>>> ranges;
  CheckOptions options;
  int jobs = HardwareJobs();
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Fetches the argument after the current option and moves `i` on to it, so the loop does not
    // take the value for an option. It returns false when the option is the last argument.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--quiet") {
      quiet = true;
    } else if (a == "--table") {
      if (!value(table)) return Usage("--table needs a file");
    } else if (a == "--report") {
      if (!value(report)) return Usage("--report needs a file");
    } else if (a == "--seeds") {
      if (!value(v) || !ReadInt(v, 1, 1000, options.seeds)) return Usage("--seeds needs a number from 1 to 1000");
    } else if (a == "--first-seed") {
      // Read into an int first because ReadInt writes one. The upper limit fits a 32-bit int, and
      // even with 1000 seeds the last one is 2000000999, so the unsigned seed does not wrap
      // around.
      int s = 0;
      if (!value(v) || !ReadInt(v, 0, 2000000000, s)) return Usage("--first-seed needs a number from 0");
      options.firstSeed = static_cast<std::uint32_t>(s);
    } else if (a == "--jobs") {
      if (!value(v) || !ReadInt(v, 1, 256, jobs)) return Usage("--jobs needs a number from 1 to 256");
    } else if (a == "--margin") {
      if (!value(v)) return Usage("--margin needs a number");
      try {
        options.player.margin = std::stof(v);
      } catch (...) {
        return Usage("--margin needs a number");
      }
      // Written as a negated range test so that NaN, which stof can return and which fails every
      // comparison, is refused too.
      if (!(options.player.margin >= 0 && options.player.margin < 0.7f)) return Usage("--margin must lie in [0, 0.7)");
    } else if (a == "--hand") {
      if (!value(v) || !ReadInt(v, 0, 1000, options.handSeeds)) return Usage("--hand needs a number from 0 to 1000");
    } else if (a == "--gaps") {
      if (!value(v) || !ReadInt(v, 0, 1000, options.gapSeeds)) return Usage("--gaps needs a number from 0 to 1000");
    } else if (a == "--levels") {
      std::string error;
      if (!value(v)) return Usage("--levels needs a list like 1-100,205");
      // A second --levels replaces the first; the lists are not merged.
      ranges = ParseLevelRanges(v, error);
      if (!ranges) return Usage(error);
    } else {
      return Usage("unknown option '" + a + "'");
    }
  }

  std::vector<std::string> problems;
  bool opened = false;
  std::vector<Level> levels = ReadLevelTableFile(table, problems, opened);
  if (!opened) {
    std::cerr << "level-checker: cannot read the level table '" << table << "'\n";
    return 2;
  }
  // Unreadable rows do not stop the check. They are named here, mentioned again after the summary,
  // and keep the exit status from being 0.
  for (const std::string& p : problems) std::cerr << table << ": " << p << "\n";
  if (ranges) std::erase_if(levels, [&](const Level& l) { return !InRanges(*ranges, l.levelNumber); });
  // Reached both when the table yields no levels and when --levels matches none of them.
  if (levels.empty()) {
    std::cerr << "level-checker: no levels to check\n";
    return 2;
  }

  // A steady clock keeps the measured time right even if the system time is changed during a long
  // check.
  const auto start = std::chrono::steady_clock::now();
  ProgressFn progress;
  // A running count on a terminal; a line per tenth otherwise (logs of CI runs).
  const bool terminal = isatty(fileno(stderr));
  // The callback holds this by reference, so it has to outlive the CheckLevels call. Starting at
  // -1 makes the first report print even though its tenth is 0: of 50 games, the 1st prints, then
  // the 5th (tenth 1), the 10th and so on.
  int lastTenth = -1;
  // With --quiet the callback stays empty.
  if (!quiet)
    progress = [terminal, &lastTenth](int done, int total) {
      if (terminal) {
        // The carriage return rewrites the same terminal line each time; the line break comes only
        // with the last game, so that later output starts on a fresh line.
        std::fprintf(stderr, "\r%d of %d games played", done, total);
        if (done == total) std::fprintf(stderr, "\n");
      } else if (done * 10 / total != lastTenth) {
        lastTenth = done * 10 / total;
        std::fprintf(stderr, "%d of %d games played\n", done, total);
      }
    };
  const std::vector<LevelReport> reports = CheckLevels(levels, options, jobs, progress);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  // The summary goes to standard output while progress and problems go to standard error, so it
  // can be redirected on its own.
  std::cout << FormatSummary(reports, options, wall);
  if (!problems.empty()) std::cout << problems.size() << " rows of the table could not be read and were left out\n";
  if (!report.empty()) {
    std::ofstream out(report, std::ios::binary);
    out << FormatReportTable(reports);
    // A file that could not be opened shows up here as well, since its stream is already in a
    // failed state and ignores the write.
    if (!out) std::cerr << "level-checker: cannot write the report '" << report << "'\n";
  }
  const CheckTotals t = Totals(reports);
  // Rows left out of the table count against success: even with every playable level won on every
  // seed, one unreadable row gives 1.
  return t.wonAll == t.levels && problems.empty() ? 0 : 1;
}
