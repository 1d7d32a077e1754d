// ad-pacing: the ad load a player meets. Plays level attempts headless in the real game
// with a chosen failure and fill rate and prints interstitials per level and per minute
// of play, the lock-button offers and rewarded videos, and the longest stretch without
// an interstitial; --plot draws the interstitials over play time as a PNG.
//
//   ad-pacing [--levels N] [--fail-rate P] [--fill-rate F] [--level-seconds S]
//             [--ad-seconds S] [--watch-rate P] [--cap S] [--seed N] [--compare P,P,...]
//             [--players] [--plot FILE]
#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tools/ad_pacing/pacing_plot.h"
#include "tools/ad_pacing/pacing_run.h"

namespace {

using ad_pacing::PacingOptions;
using ad_pacing::PacingResult;

// Goes to standard output with exit code 0 for --help, and to standard error with exit code 2
// after a bad option or value.
constexpr const char* kUsage =
    "usage: ad-pacing [--levels N] [--fail-rate P] [--fill-rate F] [--level-seconds S] [--ad-seconds S]\n"
    "                 [--watch-rate P] [--cap S] [--seed N] [--compare P,P,...] [--players] [--plot FILE]\n"
    "  --levels N         level attempts to play (1..5000, default 200)\n"
    "  --fail-rate P      chance that an attempt is lost (0..1, default 0.5)\n"
    "  --fill-rate F      chance that an ad request fills (0..1, default 0.9)\n"
    "  --level-seconds S  the player's time per attempt (default 25)\n"
    "  --ad-seconds S     an interstitial's time on screen (default 5)\n"
    "  --watch-rate P     chance that the player takes an offered lock button (default 0.5)\n"
    "  --cap S            seconds of play between interstitials (default: the game's setting; 0: none)\n"
    "  --compare P,...    further runs at these failure rates, on the chart and in the report\n"
    "  --players          runs a fast loser, a steady player and a slow player instead\n"
    "  --plot FILE        writes the chart of interstitials over play time as a PNG\n";

// Parses the whole of s as one number within lo to hi, both ends included. With bounds 0 and 1,
// "0.5" gives 0.5, while "1.5" is out of range and "0.5x" leaves a character unread, so both give
// nullopt.
std::optional<double> Number(const std::string& s, double lo, double hi) {
  try {
    std::size_t used = 0;
    const double v = std::stod(s, &used);
    // The finite check has to stand beside the range check: NaN compares false with both bounds
    // and would pass them.
    if (used != s.size() || !std::isfinite(v) || v < lo || v > hi) return std::nullopt;
    return v;
  } catch (const std::exception&) {
    // std::stod throws when the text does not begin with a number, as with an empty string, and
    // when the value does not fit a double.
    return std::nullopt;
  }
}

// Rates are held as fractions and printed as whole percents, so 0.5 shows as 50%. The name leads
// the line only for runs that have one.
void Report(const PacingResult& r) {
  const PacingOptions& o = r.options;
  if (!o.name.empty()) fmt::print("{}: ", o.name);
  fmt::print("failure rate {:.0f}%, fill rate {:.0f}%, {} s per attempt, lock taken {:.0f}% of the time\n",
             o.failRate * 100, o.fillRate * 100, o.levelSeconds, o.watchRate * 100);
  fmt::print("  attempts            {} ({} won, {} lost, {} skipped by a video)\n", r.attempts, r.wins, r.failures,
             r.skips);
  fmt::print("  play time           {:.1f} min\n", r.playSeconds / 60);
  fmt::print("  interstitials       {} ({:.2f} per level, {:.2f} per minute)\n", r.interstitials,
             r.InterstitialsPerLevel(), r.InterstitialsPerMinute());
  fmt::print("  busiest minute      {} interstitials\n", r.busiestMinute);
  fmt::print("  rewarded offered    {} lock buttons, {} videos watched\n", r.lockOffers, r.rewardedWatched);
  fmt::print("  longest ad-free     {:.1f} min ({} attempts)\n", r.longestAdFreeSeconds / 60, r.longestAdFreeAttempts);
}

}  // namespace

// Exit codes: 0 on success or help, 1 when a run or the chart fails, 2 for a bad command line.
int main(int argc, char** argv) {
  qe::SetLogToStderr(false);
  PacingOptions o;
  std::vector<double> compare;
  std::string plot;
  bool players = false;
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help") {
      std::cout << kUsage;
      return 0;
    }
    // Options without a value are handled before the check for a following argument; otherwise
    // --players in last place would be refused.
    if (a == "--players") {
      players = true;
      continue;
    }
    if (i + 1 >= args.size()) {
      std::cerr << "ad-pacing: " << a << " needs a value\n" << kUsage;
      return 2;
    }
    // Takes the next argument whatever it looks like, so "--plot --help" names a file and prints
    // no help.
    const std::string& v = args[++i];
    std::optional<double> n;
    // Each numeric branch parses within its condition. A value out of range makes the condition
    // false and falls through to the last else, which reports it just like an unknown option.
    if (a == "--levels" && (n = Number(v, 1, 5000))) {
      o.levels = static_cast<int>(*n);
    } else if (a == "--fail-rate" && (n = Number(v, 0, 1))) {
      o.failRate = *n;
    } else if (a == "--fill-rate" && (n = Number(v, 0, 1))) {
      o.fillRate = *n;
    } else if (a == "--level-seconds" && (n = Number(v, 1, 3600))) {
      o.levelSeconds = *n;
    } else if (a == "--ad-seconds" && (n = Number(v, 0, 600))) {
      o.adSeconds = *n;
    } else if (a == "--watch-rate" && (n = Number(v, 0, 1))) {
      o.watchRate = *n;
    } else if (a == "--cap" && (n = Number(v, 0, 3600))) {
      o.capSeconds = *n;
    } else if (a == "--seed" && (n = Number(v, 0, 4294967295.0))) {
      // The upper bound is the largest 32-bit unsigned value, so the cast cannot overflow; a
      // fraction is dropped.
      o.seed = static_cast<std::uint32_t>(*n);
    } else if (a == "--compare") {
      std::stringstream list(v);
      // An empty item between commas, as in "0.2,,0.8", is refused because Number finds no digits
      // in it. A repeated --compare adds to the list.
      for (std::string item; std::getline(list, item, ',');) {
        const auto p = Number(item, 0, 1);
        if (!p) {
          std::cerr << "ad-pacing: --compare takes failure rates from 0 to 1\n";
          return 2;
        }
        compare.push_back(*p);
      }
    } else if (a == "--plot") {
      plot = v;
    } else {
      std::cerr << "ad-pacing: bad option or value: " << a << ' ' << v << '\n' << kUsage;
      return 2;
    }
  }

  std::vector<PacingResult> runs;
  if (players) {
    // The named players are built from the parsed options and replace the single run; comparison
    // runs still follow them.
    for (const PacingOptions& p : ad_pacing::NamedPlayers(o)) runs.push_back(ad_pacing::RunPacing(p));
  } else {
    runs.push_back(ad_pacing::RunPacing(o));
  }
  for (double p : compare) {
    // A fresh copy for each rate keeps every other setting, the seed included, equal to the base
    // run.
    PacingOptions c = o;
    c.failRate = p;
    runs.push_back(ad_pacing::RunPacing(c));
  }
  for (std::size_t i = 0; i < runs.size(); ++i) {
    // Every run has finished by now, but reports print in order, so those ahead of a failed run
    // are already out when the program stops, and no chart is written.
    if (!runs[i].error.empty()) {
      std::cerr << "ad-pacing: " << runs[i].error << '\n';
      return 1;
    }
    if (i) fmt::print("\n");
    Report(runs[i]);
  }
  if (!plot.empty()) {
    if (!ad_pacing::WritePacingPlot(runs, plot)) {
      std::cerr << "ad-pacing: cannot write " << plot << '\n';
      return 1;
    }
    fmt::print("\nchart: {}\n", plot);
  }
  return 0;
}
