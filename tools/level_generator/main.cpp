// level-generator: writes the designed level table. For every level after the tutorial
// it draws candidates at a spread of pressures, lets the level checker play each on a
// couple of seeds, keeps the one that keeps the content rules and comes closest to the
// level's target, and plays that one on every seed and by the human hand; a level not
// won on every seed, or breaking a rule, is drawn again.
//   level-generator [--out content/levels/levels.tsv] [--docs docs/levels] [--jobs N]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "tools/level_checker/check_summary.h"
#include "tools/level_checker/worker_pool.h"
#include "tools/level_generator/content_report.h"
#include "tools/level_generator/content_rules.h"
#include "tools/level_generator/finishing_passes.h"
#include "tools/level_generator/level_designer.h"
#include "tools/level_generator/progression.h"
#include "tools/level_generator/table_file.h"

namespace {

using namespace level_generator;
using level_checker::CheckOptions;
using level_checker::LevelReport;

constexpr std::uint32_t kGeneratorSeed = 20240611;
constexpr int kLevels = 1200;
constexpr int kCandidates = 10;
constexpr int kRounds = 5;
/// Levels whose queues come in a shuffled order, at least (a finishing pass sees to it).
constexpr int kShuffledLevels = 220;
/// Rounds of small harder steps for the levels the drawing left below their targets.
constexpr int kTighteningRounds = 6;
constexpr int kScreenSeeds = 2;
constexpr int kScreenHands = 6;
constexpr int kHandSeeds = 12;
constexpr int kGapSeeds = 12;
/// A level within this of its target (in log terms, about 20 %) is kept.
constexpr double kSettleMiss = 0.2;
/// A screened candidate with no safe tap for this long waits far beyond the 4 s rule.
constexpr double kScreenGiveUpSeconds = 12;
/// A level of a table being mended stays while it keeps every rule and is within this of its target.
constexpr double kMendMiss = 0.35;
constexpr int kSeeds = 8;  // level-checker checks 5 by default: a subset

/// How far a level is from its target attempts (in log terms), with long levels marked
/// down: the human hand's attempts when it played, else those the careful player's
/// difficulty figure predicts.
double Miss(const LevelReport& r, double targetAttempts) {
  const double attempts = r.handRuns > 0 ? r.attempts : std::exp(r.difficulty);
  const double off = std::fabs(std::log(attempts / targetAttempts));
  const double slow = std::max(0.0, (r.seconds - 80.0) / 80.0);
  // The gap watcher should find it about as hard: a level only one of them finds hard is a trick.
  const double apart = r.gapRuns > 0 ? std::max(0.0, std::fabs(std::log(r.gapAttempts / attempts)) - 0.2) : 0.0;
  return off + 0.4 * slow + apart;
}

CheckOptions VerifyOptions() {
  CheckOptions verify;
  verify.seeds = kSeeds;
  verify.handSeeds = kHandSeeds;
  verify.gapSeeds = kGapSeeds;
  verify.hand.maxAttempts = verify.gap.maxAttempts = kMostTriesPlayed;
  return verify;
}

/// A few seeds of the careful player and a few human hands: what a drawn candidate or a
/// step of the tightening pass is screened on before it is played by everyone.
CheckOptions ScreeningOptions() {
  CheckOptions screen;
  screen.seeds = kScreenSeeds;
  screen.player.giveUpSeconds = kScreenGiveUpSeconds;
  screen.player.timeLimitSeconds = 200;
  screen.handSeeds = kScreenHands;
  screen.hand.look.giveUpSeconds = kScreenGiveUpSeconds;
  screen.hand.maxAttempts = kMostTriesPlayed;
  return screen;
}

/// The rules a level can be screened on without the human hand.
bool KeepsWindowRules(const LevelReport& r) {
  return r.wonAll() && r.narrowestWindow + 0.0005 >= RequiredWindowSeconds(r.levelNumber) &&
         r.longestWait <= kMaxWaitSeconds + 0.0005;
}

bool KeepsAllRules(const LevelReport& r) { return r.wonAll() && RuleBreaches(r).empty(); }

struct Slot {
  double target = 0;    ///< attempts
  double pressure = 0;  ///< centre of the next round's spread
  std::optional<Level> picked;  ///< the best level won on every seed so far
  LevelReport report;
  double miss = 1e9;
  bool settled = false;  ///< close enough to the target
};

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

/// Writes CONTENT.md, the plot data and the per-level report from the reports of a
/// check of `levels` on every seed.
bool WriteDocuments(const std::vector<Level>& levels, const std::vector<LevelReport>& reports, const std::string& summary,
                    const std::string& docs) {
  std::vector<GeneratedLevel> table;
  for (std::size_t i = 0; i < levels.size(); ++i)
    table.push_back({levels[i], reports[i].difficulty, TargetAttempts(levels[i].levelNumber), reports[i]});
  if (!WriteFile(docs + "/CONTENT.md", ContentMarkdown(table, summary)) ||
      !WriteFile(docs + "/difficulty.tsv", WriteDifficultyData(table)) ||
      !WriteFile(docs + "/report.tsv", level_checker::FormatReportTable(reports))) {
    std::cerr << "level-generator: cannot write the documents in " << docs << "\n";
    return false;
  }
  bool ok = true;
  for (const LevelReport& r : reports)
    for (const std::string& b : RuleBreaches(r)) std::cerr << "level-generator: " << b << "\n", ok = false;
  for (const std::string& b : CurveBreaches(reports)) std::cerr << "level-generator: " << b << "\n", ok = false;
  for (const std::string& b : RingMixBreaches(levels)) std::cerr << "level-generator: " << b << "\n", ok = false;
  const level_checker::CheckTotals t = level_checker::Totals(reports);
  return ok && t.wonAll == t.levels;
}

/// The wall-time budget of a run (--minutes), from its start; none by default.
std::chrono::steady_clock::time_point gStart = std::chrono::steady_clock::now();
double gBudgetMinutes = 0;

/// Whether `share` of the budget is spent (never without a budget).
bool OverBudget(double share) {
  if (gBudgetMinutes <= 0) return false;
  const double used = std::chrono::duration<double>(std::chrono::steady_clock::now() - gStart).count() / 60;
  return used > share * gBudgetMinutes;
}

/// The finishing passes over a drawn table: levels below their targets made harder step by
/// step (up to `tightenRounds` rounds, while 80 % of the budget lasts), every curve used, then
/// the peaks and the rests (only while the budget lasts). The levels in `keep` stay.
void Finish(std::vector<Level>& levels, std::vector<LevelReport>& reports, const CheckOptions& verify, int jobs,
            const std::vector<int>& keep, int tightenRounds) {
  std::vector<std::pair<Level, LevelReport>> kept;
  for (int n : keep) kept.emplace_back(levels[static_cast<std::size_t>(n - 1)], reports[static_cast<std::size_t>(n - 1)]);
  const int harder = TightenTowardsTargets(levels, reports, ScreeningOptions(), verify, jobs, kGeneratorSeed, keep,
                                           tightenRounds, Miss, [] { return OverBudget(0.8); });
  if (harder > 0) std::fprintf(stderr, "tightening: %d levels made harder\n", harder);
  const int shuffles = UseShuffledQueues(levels, reports, verify, jobs, keep, kShuffledLevels, 0.1, Miss);
  const int curves = UseEveryCurve(levels, reports, verify, jobs);
  const int peaks = OverBudget(0.88) ? 0 : SharpenPeaks(levels, reports, verify, jobs, kGeneratorSeed);
  const int rests = OverBudget(0.94) ? 0 : EaseRests(levels, reports, verify, jobs, kGeneratorSeed);
  std::fprintf(stderr,
               "finishing: %d levels given a shuffled queue, %d an unused curve, %d peaks sharpened, %d rest levels eased\n",
               shuffles, curves, peaks, rests);
  // The kept levels as they were, whatever a pass did to them.
  for (std::size_t i = 0; i < keep.size(); ++i) {
    levels[static_cast<std::size_t>(keep[i] - 1)] = kept[i].first;
    reports[static_cast<std::size_t>(keep[i] - 1)] = kept[i].second;
  }
}

bool WriteTable(const std::vector<Level>& levels, const std::vector<LevelReport>& reports, const std::string& out) {
  std::vector<GeneratedLevel> table;
  for (std::size_t i = 0; i < levels.size(); ++i)
    table.push_back({levels[i], reports[i].difficulty, TargetAttempts(levels[i].levelNumber), reports[i]});
  if (!WriteFile(out, WriteGeneratedTable(table, kGeneratorSeed, kSeeds))) {
    std::cerr << "level-generator: cannot write " << out << "\n";
    return false;
  }
  return true;
}

/// Draws the levels of every slot not settled, round by round: candidates at a spread of
/// pressures, screened on a few seeds with a few human hands, the closest played by every
/// player on every seed.
template <typename Progress>
void DrawRounds(std::vector<Slot>& slots, int jobs, const Progress& progress) {
  // The screening in two stages: the careful player alone, then the hands alone.
  CheckOptions screen = ScreeningOptions(), screenHands = ScreeningOptions();
  screen.handSeeds = 0;
  screenHands.seeds = 0;
  const CheckOptions verify = VerifyOptions();
  for (int round = 0; round < kRounds && !OverBudget(0.65); ++round) {
    std::vector<int> pending;
    for (int n = kTutorialEnd + 1; n <= kLevels; ++n)
      if (!slots[static_cast<std::size_t>(n)].settled) pending.push_back(n);
    if (pending.empty()) break;
    // Candidates at a spread of pressures around each level's guess.
    const double spread = round == 0 ? 0.7 : 0.4;
    std::vector<Level> candidates;
    std::vector<double> pressures;
    for (int n : pending) {
      const Slot& s = slots[static_cast<std::size_t>(n)];
      for (int i = 0; i < kCandidates; ++i) {
        const double p = std::clamp(s.pressure + spread * (i / (kCandidates - 1.0) - 0.5), 0.0, 1.0);
        const std::uint32_t seed = MixSeed(MixSeed(kGeneratorSeed, static_cast<std::uint32_t>(n)),
                                       static_cast<std::uint32_t>(round * kCandidates + i));
        candidates.push_back(DesignLevel(n, p, seed));
        pressures.push_back(p);
      }
    }
    // The careful player first, on every candidate; the hands only on those it finds fair.
    auto screened = level_checker::CheckLevels(candidates, screen, jobs, progress("screening"));
    std::vector<Level> fair;
    std::vector<std::size_t> fairIndex;
    for (std::size_t c = 0; c < candidates.size(); ++c)
      if (KeepsWindowRules(screened[c])) fair.push_back(candidates[c]), fairIndex.push_back(c);
    const auto tried = level_checker::CheckLevels(fair, screenHands, jobs, progress("trying"));
    for (std::size_t f = 0; f < fair.size(); ++f) {
      LevelReport& r = screened[fairIndex[f]];
      r.handRuns = tried[f].handRuns;
      r.handWon = tried[f].handWon;
      r.attempts = tried[f].attempts;
    }
    // The closest candidate of each level that won its screening games; the candidates
    // also tell which pressure meets the target.
    std::vector<Level> chosen;
    std::vector<int> chosenLevel;
    for (std::size_t j = 0; j < pending.size(); ++j) {
      Slot& s = slots[static_cast<std::size_t>(pending[j])];
      int best = -1;
      double bestMiss = 1e9, below = -1, above = 2;
      for (int i = 0; i < kCandidates; ++i) {
        const std::size_t c = j * kCandidates + static_cast<std::size_t>(i);
        if (!KeepsWindowRules(screened[c]) || screened[c].handWon < screened[c].handRuns ||
            screened[c].attempts > kMaxAttempts) {
          above = std::min(above, pressures[c]);  // lost, or windows too narrow: too much
          continue;
        }
        const double m = Miss(screened[c], s.target);
        if (m < bestMiss) bestMiss = m, best = static_cast<int>(c);
        if (screened[c].attempts < s.target) below = std::max(below, pressures[c]);
        else above = std::min(above, pressures[c]);
      }
      // Next round: between the highest pressure still too easy and the lowest too hard.
      if (below >= 0 && above <= 1) s.pressure = 0.5 * (below + above);
      else if (below >= 0) s.pressure = std::min(1.0, below + 0.15);
      else s.pressure = std::max(0.0, (above <= 1 ? above : s.pressure) - 0.2);
      if (best < 0) continue;
      chosen.push_back(candidates[static_cast<std::size_t>(best)]);
      chosenLevel.push_back(pending[j]);
    }
    const auto verified = level_checker::CheckLevels(chosen, verify, jobs, progress("verifying"));
    int kept = 0, settled = 0;
    for (std::size_t j = 0; j < chosen.size(); ++j) {
      Slot& s = slots[static_cast<std::size_t>(chosenLevel[j])];
      if (!KeepsAllRules(verified[j])) continue;
      const double m = Miss(verified[j], s.target);
      if (!s.picked || m < s.miss) {
        s.picked = chosen[j];
        s.report = verified[j];
        s.miss = m;
        ++kept;
      }
      if (s.miss <= kSettleMiss) {
        s.settled = true;
        ++settled;
      }
    }
    std::fprintf(stderr, "round %d: %zu levels drawn, %d improved, %d settled\n", round + 1, pending.size(), kept,
                 settled);
  }
}

/// Every slot still without a level gets the gentlest designs until one keeps every rule.
bool Complete(std::vector<Slot>& slots, const CheckOptions& verify, int jobs) {
  for (int n = kTutorialEnd + 1; n <= kLevels; ++n) {
    Slot& s = slots[static_cast<std::size_t>(n)];
    for (int attempt = 0; !s.picked && attempt < 50; ++attempt) {
      // Half the tries on the planned rings, then on fewer: the plan gives way before the rules do.
      const int rings = attempt < 25 ? 0 : std::max(1, PlannedRings(n) - 1 - (attempt - 25) / 10);
      const Level l =
          DesignLevel(n, 0.0, MixSeed(MixSeed(kGeneratorSeed, static_cast<std::uint32_t>(n)), 1000u + attempt), rings);
      const LevelReport r = level_checker::CheckLevels({l}, verify, jobs).front();
      if (KeepsAllRules(r)) s.picked = l, s.report = r;
    }
    if (!s.picked) {
      std::cerr << "level-generator: no winnable design found for level " << n << "\n";
      return false;
    }
  }

  return true;
}

/// The slots of a checked table: its levels, settled where they keep every rule and come
/// close enough to their targets.
std::vector<Slot> SlotsOf(const std::vector<Level>& levels, const std::vector<LevelReport>& reports) {
  std::vector<Slot> slots(kLevels + 1);
  for (std::size_t i = 0; i < levels.size() && i < static_cast<std::size_t>(kLevels); ++i) {
    Slot& s = slots[i + 1];
    const int n = static_cast<int>(i) + 1;
    s.target = TargetAttempts(n);
    s.pressure = std::clamp(0.1 + 0.35 * TargetDifficulty(n), 0.05, 0.8);
    if (!KeepsAllRules(reports[i]) && n > kTutorialEnd) continue;
    s.picked = levels[i];
    s.report = reports[i];
    s.miss = Miss(reports[i], s.target);
    s.settled = n <= kTutorialEnd || s.miss <= kMendMiss;
  }
  return slots;
}

/// The level numbers of a list such as "37,105,847": levels after the tutorial only.
bool ParseLevels(const std::string& list, std::vector<int>& levels) {
  for (std::size_t at = 0; at <= list.size();) {
    const std::size_t comma = std::min(list.find(',', at), list.size());
    const std::string item = list.substr(at, comma - at);
    at = comma + 1;
    char* end = nullptr;
    const long n = std::strtol(item.c_str(), &end, 10);
    if (item.empty() || *end != '\0' || n <= kTutorialEnd || n > kLevels) {
      std::cerr << "level-generator: --keep takes level numbers " << kTutorialEnd + 1 << " to " << kLevels
                << ", separated by commas\n";
      return false;
    }
    levels.push_back(static_cast<int>(n));
  }
  return true;
}

/// Takes `kept` levels from the table in `path` into their slots as settled, after
/// checking that each keeps every rule.
bool Pin(std::vector<Slot>& slots, const std::vector<int>& kept, const std::string& path, const CheckOptions& verify,
         int jobs) {
  std::vector<std::string> problems;
  bool opened = false;
  const std::vector<Level> table = level_checker::ReadLevelTableFile(path, problems, opened);
  if (!opened || !problems.empty() || static_cast<int>(table.size()) < kLevels) {
    std::cerr << "level-generator: --keep needs the whole table in " << path << " to read cleanly\n";
    return false;
  }
  std::vector<Level> levels;
  for (int n : kept) levels.push_back(table[static_cast<std::size_t>(n - 1)]);
  const auto reports = level_checker::CheckLevels(levels, verify, jobs);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (!KeepsAllRules(reports[i])) {
      std::cerr << "level-generator: kept level " << kept[i] << " breaks a rule\n";
      return false;
    }
    Slot& s = slots[static_cast<std::size_t>(kept[i])];
    s.picked = levels[i];
    s.report = reports[i];
    s.miss = Miss(reports[i], s.target);
    s.settled = true;
  }
  return true;
}

/// Draws designs for level `level` at a spread of pressures and prints what the checker
/// and the human hand find in each: what the rules leave of the pressure range.
int Sample(int level, int jobs, const std::string& table) {
  const CheckOptions verify = VerifyOptions();
  std::vector<Level> designs;
  std::vector<double> pressures;
  std::vector<std::uint32_t> seeds;
  for (int i = 0; i <= 10; ++i)
    for (std::uint32_t d = 0; d < 3; ++d) {
      seeds.push_back(MixSeed(MixSeed(kGeneratorSeed, static_cast<std::uint32_t>(level)), 5000 + d + 3 * i));
      designs.push_back(DesignLevel(level, i / 10.0, seeds.back()));
      pressures.push_back(i / 10.0);
    }
  const auto reports = level_checker::CheckLevels(designs, verify, jobs);
  std::printf("level %d (target %.2f attempts, %d rings)\npressure\ttheme\ttaps\twon\tnarrowestMs\tlongestWait\tattempts\tgapAttempts\t"
              "predicted\trules\n",
              level, TargetAttempts(level), PlannedRings(level));
  for (std::size_t i = 0; i < designs.size(); ++i) {
    const LevelReport& r = reports[i];
    std::printf("%.1f\t%s\t%d\t%d/%d\t%.0f\t%.2f\t%.2f\t%.2f\t%.2f\t%s\n", pressures[i], ThemeName(ThemeOf(level, seeds[i])),
                TapsOf(designs[i]), r.seedsWon, r.seedsRun, r.narrowestWindow * 1000, r.longestWait, r.attempts,
                r.gapAttempts, std::exp(r.difficulty), KeepsAllRules(r) ? "kept" : "broken");
    for (const std::string& b : RuleBreaches(r)) std::printf("\t%s\n", b.c_str());
  }
  if (!table.empty()) {
    std::vector<GeneratedLevel> rows;
    for (std::size_t i = 0; i < designs.size(); ++i) rows.push_back({designs[i], reports[i].difficulty, TargetAttempts(level), reports[i]});
    WriteFile(table, WriteGeneratedTable(rows, kGeneratorSeed, kSeeds));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  qe::SetLogToStderr(false);
  std::string out = std::string(QN_SOURCE_DIR) + "/content/levels/levels.tsv";
  std::string docs = std::string(QN_SOURCE_DIR) + "/docs/levels";
  int jobs = level_checker::HardwareJobs();
  bool reportOnly = false, mend = false;
  int sample = 0, tightenOnly = 0;
  std::string sampleTable, keepList;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--report-only") {
      reportOnly = true;
    } else if (a == "--mend") {
      mend = true;
    } else if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == "--docs" && i + 1 < argc) {
      docs = argv[++i];
    } else if (a == "--jobs" && i + 1 < argc) {
      jobs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--minutes" && i + 1 < argc) {
      gBudgetMinutes = std::max(0.0, std::atof(argv[++i]));
    } else if (a == "--tighten" && i + 1 < argc) {
      tightenOnly = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--keep" && i + 1 < argc) {
      keepList = argv[++i];
    } else if (a == "--sample-table" && i + 1 < argc) {
      sampleTable = argv[++i];
    } else if (a == "--sample" && i + 1 < argc) {
      sample = std::clamp(std::atoi(argv[++i]), 1, kLevels);
    } else {
      std::cerr << "usage: level-generator [--out FILE] [--docs DIR] [--jobs N] [--report-only] [--mend] [--tighten R]\n"
                   "                       [--keep N,...] [--minutes M] [--sample LEVEL [--sample-table FILE]]\n"
                   "  --report-only  check the table in FILE as it stands and rewrite only the documents\n"
                   "  --mend         check the table in FILE, draw again the levels that break a rule or are far\n"
                   "                 from their targets, run the finishing passes, rewrite it and the documents\n"
                   "  --sample LEVEL draw designs for LEVEL at pressures 0 to 1 and print what each asks of a person\n"
                   "  --sample-table FILE  with --sample: also write those designs as a level table\n"
                   "  --tighten R    check the table in FILE, make the levels below their targets harder in up\n"
                   "                 to R rounds of small steps, run the finishing passes, rewrite it\n"
                   "  --keep N,N,... levels taken as they stand from the table in FILE (recorded sessions and\n"
                   "                 tests play them); the rest are drawn anew\n"
                   "  --minutes M    a wall-time budget: no new round of drawing after 65 % of it, and the peak\n"
                   "                 and rest passes only while it lasts\n";
      return 2;
    }
  }
  if (sample > 0) return Sample(sample, jobs, sampleTable);
  const auto start = std::chrono::steady_clock::now();
  const bool terminal = isatty(fileno(stderr));
  auto progress = [terminal](const char* what) {
    return level_checker::ProgressFn([terminal, what](int done, int total) {
      if (terminal) std::fprintf(stderr, "\r%s: %d of %d games", what, done, total);
      if (terminal && done == total) std::fprintf(stderr, "\n");
    });
  };

  std::vector<int> keepLevels;
  if (!keepList.empty() && !ParseLevels(keepList, keepLevels)) return 2;

  if (reportOnly || mend || tightenOnly > 0) {
    std::vector<std::string> problems;
    bool opened = false;
    std::vector<Level> levels = level_checker::ReadLevelTableFile(out, problems, opened);
    if (!opened || !problems.empty() || (!reportOnly && static_cast<int>(levels.size()) != kLevels)) {
      std::cerr << "level-generator: cannot read every row of " << out << "\n";
      return 1;
    }
    const CheckOptions verify = VerifyOptions();
    const auto begin = std::chrono::steady_clock::now();
    auto reports = level_checker::CheckLevels(levels, verify, jobs, progress("checking"));
    if (mend) {
      // Levels that break a rule, or have drifted far from their targets, are drawn again.
      std::vector<Slot> slots = SlotsOf(levels, reports);
      for (int n : keepLevels) slots[static_cast<std::size_t>(n)].settled = true;
      DrawRounds(slots, jobs, progress);
      if (!Complete(slots, verify, jobs)) return 1;
      for (int n = 1; n <= kLevels; ++n) {
        levels[static_cast<std::size_t>(n - 1)] = *slots[static_cast<std::size_t>(n)].picked;
        reports[static_cast<std::size_t>(n - 1)] = slots[static_cast<std::size_t>(n)].report;
      }
    }
    if (mend || tightenOnly > 0) {
      Finish(levels, reports, verify, jobs, keepLevels, tightenOnly);
      if (!WriteTable(levels, reports, out)) return 1;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const std::string summary = level_checker::FormatSummary(reports, verify, wall);
    std::cout << summary;
    return WriteDocuments(levels, reports, summary, docs) ? 0 : 1;
  }

  std::vector<Slot> slots(kLevels + 1);
  for (int n = 1; n <= kLevels; ++n) {
    slots[static_cast<std::size_t>(n)].target = TargetAttempts(n);
    slots[static_cast<std::size_t>(n)].pressure = std::clamp(0.1 + 0.35 * TargetDifficulty(n), 0.05, 0.8);
  }
  const CheckOptions verify = VerifyOptions();

  // The tutorial is written by hand: it must be won as it stands.
  {
    std::vector<Level> tutorial;
    for (int n = 1; n <= kTutorialEnd; ++n) tutorial.push_back(TutorialLevel(n));
    const auto reports = level_checker::CheckLevels(tutorial, verify, jobs);
    for (int n = 1; n <= kTutorialEnd; ++n) {
      const LevelReport& r = reports[static_cast<std::size_t>(n - 1)];
      if (!KeepsAllRules(r)) {
        std::cerr << "level-generator: tutorial level " << n << " breaks a rule:";
        for (const std::string& b : RuleBreaches(r)) std::cerr << " " << b;
        std::cerr << (r.wonAll() ? "" : " (not won on every seed)") << "\n";
        return 1;
      }
      slots[static_cast<std::size_t>(n)].picked = tutorial[static_cast<std::size_t>(n - 1)];
      slots[static_cast<std::size_t>(n)].report = r;
      slots[static_cast<std::size_t>(n)].settled = true;
    }
  }

  // Levels kept as they stand: checked like drawn ones; the finishing passes leave them.
  if (!keepLevels.empty() && !Pin(slots, keepLevels, out, verify, jobs)) return 1;

  DrawRounds(slots, jobs, progress);
  if (!Complete(slots, verify, jobs)) return 1;

  std::vector<Level> all;
  std::vector<LevelReport> reports;
  for (int n = 1; n <= kLevels; ++n) {
    const Slot& s = slots[static_cast<std::size_t>(n)];
    all.push_back(*s.picked);
    reports.push_back(s.report);
  }
  Finish(all, reports, verify, jobs, keepLevels, kTighteningRounds);
  if (!WriteTable(all, reports, out)) return 1;
  // Every picked level was played on every seed and by the hand as it stands: those runs
  // are the table's check (level-generator --report-only repeats it).
  const std::string summary = level_checker::FormatSummary(
      reports, verify, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  std::cout << summary;
  const bool allWon = WriteDocuments(all, reports, summary, docs);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(stderr, "wrote %s in %.0f s\n", out.c_str(), wall);
  return allWon ? 0 : 1;
}
