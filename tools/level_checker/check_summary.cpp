/*
 * Turns text into the checker's input and finished level reports into its output. On the way in, a
 * list of level numbers becomes inclusive pairs and a table file becomes levels, with bad input
 * handed back as messages for the caller to print. On the way out, Totals adds up the reports, and
 * FormatSummary and FormatReportTable build strings from them without printing anything. The
 * functions share no state, but the output side expects reports that have been through
 * FinishReport, because it reads seconds, difficulty, median windows and attempts as means.
 */
#include "tools/level_checker/check_summary.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "game/gameplay/level_table.h"
#include "tools/level_checker/shot_forecast.h"
#include "tools/level_checker/tap_windows.h"

namespace level_checker {

namespace {
// Accepts only text that is a number from first to last character: from_chars fails on empty text
// and on values too big for int, and the check of `p` refuses leftovers, as in "12x". A leading
// minus is read, so callers check the range themselves.
std::optional<int> ReadNumber(std::string_view s) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}
}  // namespace

// Cuts one comma-separated part off the front of `text` per round. "1-100,205" gives (1,100) and
// then (205,205). An empty part between commas is malformed, since ReadNumber refuses it, while a
// single comma at the very end just leaves nothing more to read. Pairs keep the order given and
// may overlap.
std::optional<std::vector<std::pair<int, int>>> ParseLevelRanges(std::string_view text, std::string& error) {
  std::vector<std::pair<int, int>> out;
  while (!text.empty()) {
    const auto comma = text.find(',');
    const std::string_view part = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    // The search starts at the second character so that a leading minus stays with the number:
    // "-5" is read as minus five and refused for being below 1, not split into an empty start and
    // 5.
    const auto dash = part.find('-', 1);
    const auto a = ReadNumber(part.substr(0, dash));
    // A lone number is a range of one level, so its end is a copy of its start.
    const auto b = dash == std::string_view::npos ? a : ReadNumber(part.substr(dash + 1));
    if (!a || !b || *a < 1 || *b < *a) {
      error = fmt::format("'{}' is not a level number or range like 1-100", std::string(part));
      return std::nullopt;
    }
    out.emplace_back(*a, *b);
  }
  if (out.empty()) {
    error = "no levels given";
    return std::nullopt;
  }
  return out;
}

// Both ends count as inside. An empty list matches no level, so a caller that wants every level
// has to skip this test.
bool InRanges(const std::vector<std::pair<int, int>>& ranges, int level) {
  return std::any_of(ranges.begin(), ranges.end(), [level](const auto& r) { return level >= r.first && level <= r.second; });
}

std::vector<Level> ReadLevelTableFile(const std::string& path, std::vector<std::string>& problems, bool& opened) {
  std::ifstream in(path, std::ios::binary);
  // Taken before reading, so that `opened` tells a file that cannot be opened from one that merely
  // yields no levels; both return an empty vector.
  opened = static_cast<bool>(in);
  if (!opened) return {};
  std::stringstream ss;
  ss << in.rdbuf();
  auto parsed = Tamarow::Quennel2_Velloran::ParseLevelTable(ss.str());
  // Problems are appended, so whatever the caller already had in the list stays.
  for (const auto& issue : parsed.issues) problems.push_back(fmt::format("line {}: {} (row left out)", issue.line, issue.message));
  // The move is spelled out because a member of a local variable is not moved implicitly on
  // return.
  return std::move(parsed.levels);
}

// Adds up runs and wins over all levels. With no win at all, `tightest` stays at kOpenClearance.
CheckTotals Totals(const std::vector<LevelReport>& reports) {
  CheckTotals t;
  t.tightest = kOpenClearance;
  for (const LevelReport& r : reports) {
    ++t.levels;
    t.wonAll += r.wonAll() ? 1 : 0;
    t.runs += r.seedsRun;
    t.runsWon += r.seedsWon;
    // A level without a won run has no clearance of its own to offer; a report that never had a
    // run still holds 0 and would pull the minimum down to it.
    if (r.seedsWon > 0) t.tightest = std::min(t.tightest, r.tightest);
    // The report holds the mean over its won runs, so multiplying by their number gives the sum
    // back: a mean of 40 s over 5 wins adds 200 s.
    t.simulatedSeconds += r.seconds * r.seedsWon;
    t.forecastMisses += r.forecastMisses;
  }
  return t;
}

// Builds the text block by block, leaving out those with nothing to tell: averages and windows
// need a won run, the hand and gap blocks need players of that kind.
std::string FormatSummary(const std::vector<LevelReport>& reports, const CheckOptions& options, double wallSeconds) {
  const CheckTotals t = Totals(reports);
  std::string out;
  out += fmt::format("Checked {} levels with {} seeds each ({} to {}), safety margin {:.2f}\n", t.levels, options.seeds,
                     options.firstSeed, SeedOf(options, options.seeds - 1), options.player.margin);
  out += fmt::format("Won on every seed: {} of {} levels; runs won: {} of {}\n", t.wonAll, t.levels, t.runsWon, t.runs);
  if (t.runsWon > 0) {
    out += fmt::format("Tightest clearance in the won runs: {:.3f} (gap between dot edges, dot width 1)\n", t.tightest);
    double shots = 0, diff = 0, secs = 0;
    int won = 0;
    for (const LevelReport& r : reports)
      if (r.seedsWon > 0) shots += r.shots, diff += r.difficulty, secs += r.seconds, ++won;
    // `won` counts levels, not runs, so each won level weighs the same however many seeds it won.
    // It is at least 1 here, because runsWon > 0 means some report has a win.
    out += fmt::format("Per won level on average: {:.1f} taps (shots of both queues at once), {:.1f} s of play, "
                       "difficulty {:.2f}\n",
                       shots / won, secs / won, diff / won);
  }
  if (t.runsWon > 0) {
    // The start value is larger than any real window, so the first won level replaces it. The
    // strict comparisons below name the first level among equals, and the wait stays at level 0 if
    // no level had to wait.
    double narrowest = 1e9, wait = 0;
    int narrowestLevel = 0, waitLevel = 0;
    std::vector<double> medians;
    for (const LevelReport& r : reports) {
      // Without a win the window figures are still their initial zeros, which would pass for the
      // narrowest window of all.
      if (r.seedsWon == 0) continue;
      if (r.narrowestWindow < narrowest) narrowest = r.narrowestWindow, narrowestLevel = r.levelNumber;
      if (r.longestWait > wait) wait = r.longestWait, waitLevel = r.levelNumber;
      medians.push_back(r.medianWindow);
    }
    out += fmt::format("Windows of touch-free tap times: narrowest {:.0f} ms (level {}), median of the levels' medians "
                       "{:.0f} ms; longest wait for a usable window {:.2f} s (level {})\n",
                       narrowest * 1000, narrowestLevel, Median(medians) * 1000, wait, waitLevel);
  }
  if (options.handSeeds > 0) {
    int runs = 0, won = 0, worstLevel = 0;
    double sum = 0, worst = 0;
    for (const LevelReport& r : reports) {
      // `attempts` is already a mean per level, so the average printed below is a mean of means:
      // levels at 1.0 and 3.0 tries give 2.00, with 3.00 as the most.
      runs += r.handRuns, won += r.handWon, sum += r.attempts;
      if (r.attempts > worst) worst = r.attempts, worstLevel = r.levelNumber;
    }
    out += fmt::format("Human hand ({} players a level, timing sigma {:.0f} ms, {:.0f} ms late, reaction {:.2f} s): "
                       "won by {} of {}; expected attempts {:.2f} a level on average, at most {:.2f} (level {})\n",
                       options.handSeeds, options.hand.timingSigma * 1000, options.hand.lateSeconds * 1000,
                       options.hand.reactionSeconds, won, runs, reports.empty() ? 0.0 : sum / static_cast<double>(reports.size()),
                       worst, worstLevel);
  }
  if (options.gapSeeds > 0) {
    int runs = 0, won = 0, worstLevel = 0;
    double sum = 0, worst = 0;
    for (const LevelReport& r : reports) {
      runs += r.gapRuns, won += r.gapWon, sum += r.gapAttempts;
      if (r.gapAttempts > worst) worst = r.gapAttempts, worstLevel = r.levelNumber;
    }
    out += fmt::format("Gap watcher ({} players a level, aims at the largest gap it sees, timing sigma {:.0f} ms, {:.0f} ms "
                       "late): won by {} of {}; expected attempts {:.2f} a level on average, at most {:.2f} (level {})\n",
                       options.gapSeeds, options.gap.timingSigma * 1000, options.gap.lateSeconds * 1000, won, runs,
                       reports.empty() ? 0.0 : sum / static_cast<double>(reports.size()), worst, worstLevel);
  }
  out += fmt::format("Simulated {:.0f} s of won play in {:.1f} s of wall time\n", t.simulatedSeconds, wallSeconds);
  if (t.forecastMisses > 0)
    out += fmt::format("Warning: the rings left the player's forecast {} times (the ring motion has changed?)\n",
                       t.forecastMisses);
  for (const LevelReport& r : reports) {
    // wonAll() is false for a level with no runs, so such a level is listed too, as won 0 of 0.
    if (r.wonAll()) continue;
    out += fmt::format("Level {}: won {} of {} seeds\n", r.levelNumber, r.seedsWon, r.seedsRun);
    for (const RunFailure& f : r.failures) out += fmt::format("  seed {}: {}\n", f.seed, f.reason);
  }
  return out;
}

// The heading and the row format must keep the same 17 columns in the same order. Windows are
// converted from seconds to milliseconds, as their headings say.
std::string FormatReportTable(const std::vector<LevelReport>& reports) {
  std::string out =
      "levelNumber\tseedsRun\tseedsWon\ttightest\ttaps\tseconds\tdifficulty\tnarrowestMs\tmedianMs\tlongestWait\t"
      "handRuns\thandWon\tattempts\tgapRuns\tgapWon\tgapAttempts\tfailures\n";
  for (const LevelReport& r : reports) {
    std::string failures;
    // All failures of a level share the last cell, joined by "; ", so that each level stays on one
    // row.
    for (const RunFailure& f : r.failures) failures += fmt::format("{}seed {}: {}", failures.empty() ? "" : "; ", f.seed, f.reason);
    out += fmt::format("{}\t{}\t{}\t{:.3f}\t{}\t{:.1f}\t{:.2f}\t{:.0f}\t{:.0f}\t{:.2f}\t{}\t{}\t{:.2f}\t{}\t{}\t{:.2f}\t{}\n",
                       r.levelNumber, r.seedsRun, r.seedsWon, r.tightest, r.shots, r.seconds, r.difficulty,
                       r.narrowestWindow * 1000, r.medianWindow * 1000, r.longestWait, r.handRuns, r.handWon, r.attempts,
                       r.gapRuns, r.gapWon, r.gapAttempts, failures);
  }
  return out;
}

}  // namespace level_checker
