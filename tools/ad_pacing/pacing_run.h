#pragma once
// One simulated player: plays levels in the real game, headless, each attempt won or
// lost at random with the failure rate, while the ad network fills each request at the
// fill rate. Level attempts are not played shot by shot: the board stands for
// `levelSeconds` of the game's clock (in coarse frames; the interstitials' frequency cap
// counts that time), then the game runs its outcome sequence and the next build, so a
// run of hundreds of levels takes seconds. Full-screen ads are closed by the player at
// once in the simulation and counted at their length on the player's clock.
#include <cstdint>
#include <string>
#include <vector>

namespace ad_pacing {

struct PacingOptions {
  std::string name;            ///< the player's label on the chart and in the report
  int levels = 200;            ///< level attempts to play (wins, failures and skips)
  double failRate = 0.5;       ///< chance that an attempt is lost
  double fillRate = 0.9;       ///< chance that an ad request fills
  double levelSeconds = 25;    ///< the player's time in one attempt
  double adSeconds = 5;        ///< an interstitial's time on screen
  double watchRate = 0.5;      ///< chance that an offered lock button is taken
  double capSeconds = -1;      ///< the interstitial frequency cap; negative: the game's setting
  std::uint32_t seed = 1;
};

/// After each attempt: the player's minutes so far and the interstitials so far.
struct PacingSample {
  double minutes = 0;
  int interstitials = 0;
};

struct PacingResult {
  PacingOptions options;
  int attempts = 0;
  int wins = 0;
  int failures = 0;
  int skips = 0;               ///< levels skipped by a rewarded video
  int interstitials = 0;
  int lockOffers = 0;          ///< builds that showed the lock button
  int rewardedWatched = 0;
  double playSeconds = 0;      ///< the player's clock, ads included
  double longestAdFreeSeconds = 0;  ///< longest stretch between interstitials (or the ends)
  int longestAdFreeAttempts = 0;    ///< the same in level attempts
  int busiestMinute = 0;            ///< most interstitials in any 60 s of the player's clock
  std::vector<PacingSample> timeline;
  std::string error;           ///< set when the run could not be carried out

  double InterstitialsPerLevel() const { return attempts ? static_cast<double>(interstitials) / attempts : 0; }
  double InterstitialsPerMinute() const { return playSeconds > 0 ? interstitials / (playSeconds / 60) : 0; }
};

PacingResult RunPacing(const PacingOptions& options);

/// The three players the chart compares: a fast loser (short attempts, most of them lost),
/// a steady player and a slow one; `levels` attempts each, the rest as in `base`.
std::vector<PacingOptions> NamedPlayers(const PacingOptions& base);

}  // namespace ad_pacing
