// level-generator: writes the designed level table. For every level after the tutorial
// it draws candidates at a spread of pressures, lets the level checker play each on a
// couple of seeds, keeps the one that comes closest to the level's difficulty target,
// and plays that one on every seed; a level not won on every seed is drawn again.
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
#include <vector>

#include "engine/core/log.h"
#include "tools/level_checker/check_summary.h"
#include "tools/level_checker/worker_pool.h"
#include "tools/level_generator/content_report.h"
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
constexpr int kRounds = 8;
constexpr int kScreenSeeds = 3;
/// A level within this of its target (in log terms, about 25 %) is kept.
constexpr double kSettleMiss = 0.22;
constexpr int kSeeds = 8;  // level-checker checks 5 by default: a subset

std::uint32_t Mix(std::uint32_t a, std::uint32_t b) {
  std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  return h;
}

/// How far a measured difficulty is from the target, with long levels marked down.
double Miss(const LevelReport& r, double target) {
  const double off = std::fabs(std::log((r.difficulty + 0.1) / (target + 0.1)));
  const double slow = std::max(0.0, (r.seconds - 80.0) / 80.0);
  return off + 0.4 * slow;
}

struct Slot {
  double target = 0;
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

/// Checks `levels` on every seed and writes CONTENT.md and the plot data from that check;
/// `checked` receives the reports.
bool WriteDocuments(const std::vector<Level>& levels, const CheckOptions& verify, int jobs, const std::string& docs,
                    const level_checker::ProgressFn& progress, std::vector<LevelReport>* checked = nullptr) {
  const auto start = std::chrono::steady_clock::now();
  const auto reports = level_checker::CheckLevels(levels, verify, jobs, progress);
  if (checked) *checked = reports;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::string summary = level_checker::FormatSummary(reports, verify, wall);
  std::cout << summary;
  std::vector<GeneratedLevel> table;
  for (std::size_t i = 0; i < levels.size(); ++i)
    table.push_back({levels[i], reports[i].difficulty, TargetDifficulty(levels[i].levelNumber)});
  if (!WriteFile(docs + "/CONTENT.md", ContentMarkdown(table, summary)) ||
      !WriteFile(docs + "/difficulty.tsv", WriteDifficultyData(table))) {
    std::cerr << "level-generator: cannot write the documents in " << docs << "\n";
    return false;
  }
  const level_checker::CheckTotals t = level_checker::Totals(reports);
  return t.wonAll == t.levels;
}

}  // namespace

int main(int argc, char** argv) {
  qe::SetLogToStderr(false);
  std::string out = std::string(QN_SOURCE_DIR) + "/content/levels/levels.tsv";
  std::string docs = std::string(QN_SOURCE_DIR) + "/docs/levels";
  int jobs = level_checker::HardwareJobs();
  bool reportOnly = false;
  std::vector<std::pair<int, int>> redraw;  ///< with --redraw: only these levels are drawn again
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--report-only") {
      reportOnly = true;
    } else if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == "--docs" && i + 1 < argc) {
      docs = argv[++i];
    } else if (a == "--jobs" && i + 1 < argc) {
      jobs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--redraw" && i + 1 < argc) {
      std::string error;
      auto ranges = level_checker::ParseLevelRanges(argv[++i], error);
      if (!ranges) {
        std::cerr << "level-generator: --redraw " << error << "\n";
        return 2;
      }
      redraw = *ranges;
    } else {
      std::cerr << "usage: level-generator [--out FILE] [--docs DIR] [--jobs N] [--report-only] [--redraw LIST]\n"
                   "  --report-only  check the table in FILE as it stands and rewrite only the documents\n"
                   "  --redraw LIST  keep the table in FILE and draw only these levels again (e.g. 542,696)\n";
      return 2;
    }
  }
  const auto start = std::chrono::steady_clock::now();
  const bool terminal = isatty(fileno(stderr));
  auto progress = [terminal](const char* what) {
    return level_checker::ProgressFn([terminal, what](int done, int total) {
      if (terminal) std::fprintf(stderr, "\r%s: %d of %d games", what, done, total);
      if (terminal && done == total) std::fprintf(stderr, "\n");
    });
  };

  if (reportOnly) {
    std::vector<std::string> problems;
    bool opened = false;
    const std::vector<Level> levels = level_checker::ReadLevelTableFile(out, problems, opened);
    if (!opened || !problems.empty()) {
      std::cerr << "level-generator: cannot read every row of " << out << "\n";
      return 1;
    }
    CheckOptions verify;
    verify.seeds = kSeeds;
    return WriteDocuments(levels, verify, jobs, docs, progress("checking")) ? 0 : 1;
  }

  std::vector<Slot> slots(kLevels + 1);
  for (int n = 1; n <= kLevels; ++n) {
    slots[static_cast<std::size_t>(n)].target = TargetDifficulty(n);
    slots[static_cast<std::size_t>(n)].pressure = std::clamp(0.15 + 0.22 * TargetDifficulty(n), 0.1, 0.8);
  }
  CheckOptions screen, verify;
  screen.seeds = kScreenSeeds;
  verify.seeds = kSeeds;

  // Redrawing keeps every other row of the table as it stands (their figures come from
  // the final check below), so a designer can mend a few levels without a new table.
  const auto redrawn = [&redraw](int n) {
    for (const auto& [lo, hi] : redraw)
      if (n >= lo && n <= hi) return true;
    return false;
  };
  if (!redraw.empty()) {
    std::vector<std::string> problems;
    bool opened = false;
    const std::vector<Level> kept = level_checker::ReadLevelTableFile(out, problems, opened);
    if (!opened || !problems.empty() || static_cast<int>(kept.size()) != kLevels) {
      std::cerr << "level-generator: --redraw needs the whole table in " << out << "\n";
      return 1;
    }
    for (const Level& l : kept) {
      Slot& s = slots[static_cast<std::size_t>(l.levelNumber)];
      if (redrawn(l.levelNumber) && l.levelNumber > kTutorialEnd) continue;
      s.picked = l;
      s.settled = true;
    }
  }

  // The tutorial is written by hand: it must be won as it stands.
  if (redraw.empty()) {
    std::vector<Level> tutorial;
    for (int n = 1; n <= kTutorialEnd; ++n) tutorial.push_back(TutorialLevel(n));
    const auto reports = level_checker::CheckLevels(tutorial, verify, jobs);
    for (int n = 1; n <= kTutorialEnd; ++n) {
      const LevelReport& r = reports[static_cast<std::size_t>(n - 1)];
      if (!r.wonAll()) {
        std::cerr << "level-generator: tutorial level " << n << " is not won on every seed\n";
        return 1;
      }
      slots[static_cast<std::size_t>(n)].picked = tutorial[static_cast<std::size_t>(n - 1)];
      slots[static_cast<std::size_t>(n)].report = r;
      slots[static_cast<std::size_t>(n)].settled = true;
    }
  }

  for (int round = 0; round < kRounds; ++round) {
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
        const std::uint32_t seed = Mix(Mix(kGeneratorSeed, static_cast<std::uint32_t>(n)),
                                       static_cast<std::uint32_t>(round * kCandidates + i));
        candidates.push_back(DesignLevel(n, p, seed));
        pressures.push_back(p);
      }
    }
    const auto screened = level_checker::CheckLevels(candidates, screen, jobs, progress("screening"));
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
        if (!screened[c].wonAll()) {
          above = std::min(above, pressures[c]);  // lost: too much
          continue;
        }
        const double m = Miss(screened[c], s.target);
        if (m < bestMiss) bestMiss = m, best = static_cast<int>(c);
        if (screened[c].difficulty < s.target) below = std::max(below, pressures[c]);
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
      if (!verified[j].wonAll()) continue;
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
  // Anything still open gets the gentlest designs until one is won everywhere.
  for (int n = kTutorialEnd + 1; n <= kLevels; ++n) {
    Slot& s = slots[static_cast<std::size_t>(n)];
    for (int attempt = 0; !s.picked && attempt < 50; ++attempt) {
      const Level l = DesignLevel(n, 0.0, Mix(Mix(kGeneratorSeed, static_cast<std::uint32_t>(n)), 1000u + attempt));
      const LevelReport r = level_checker::CheckLevel(l, verify);
      if (r.wonAll()) s.picked = l, s.report = r;
    }
    if (!s.picked) {
      std::cerr << "level-generator: no winnable design found for level " << n << "\n";
      return 1;
    }
  }

  std::vector<GeneratedLevel> table;
  for (int n = 1; n <= kLevels; ++n) {
    const Slot& s = slots[static_cast<std::size_t>(n)];
    table.push_back({*s.picked, s.report.difficulty, s.target});
  }

  // The whole table once more, as a designer would check it; its figures go in the table.
  std::vector<Level> all;
  for (const GeneratedLevel& g : table) all.push_back(g.level);
  std::vector<LevelReport> reports;
  const bool allWon = WriteDocuments(all, verify, jobs, docs, progress("final check"), &reports);
  for (std::size_t i = 0; i < table.size(); ++i) table[i].difficulty = reports[i].difficulty;
  if (!WriteFile(out, WriteGeneratedTable(table, kGeneratorSeed, kSeeds))) {
    std::cerr << "level-generator: cannot write " << out << "\n";
    return 1;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(stderr, "wrote %s in %.0f s\n", out.c_str(), wall);
  return allWon ? 0 : 1;
}
