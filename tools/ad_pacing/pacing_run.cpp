#include "tools/ad_pacing/pacing_run.h"

#include <algorithm>
#include <filesystem>
#include <random>

#include "app/host/game_host.h"
#include "app/host/game_setup.h"
#include "engine/core/game_object.h"
#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "engine/platform/desktop_platform.h"
#include "game/flow/game_ui_manager.h"
#include "game/flow/intro_ui_manager.h"
#include "game/gameplay/game_manager.h"
#include "services/iad.h"

namespace ad_pacing {

namespace {

using Tamarow::Quennel2_Velloran::GameManager;
using Tamarow::Quennel2_Velloran::GameUIManager;

constexpr double kFrame = 1.0 / 30;  ///< coarse frames: nothing here needs the finer ones
constexpr double kAttemptFrame = 0.25;  ///< the board only turns during an attempt: coarser still
constexpr double kRewardedSeconds = qe::DesktopAdNetwork::kRewardedSeconds;

class Player {
 public:
  Player(const PacingOptions& o, app::GameHost& host) : m_o(o), m_host(host), m_random(o.seed) {}
  /// The board's manager in the host's scene (null before a level is built).
  GameManager* Game() { return m_host.engine().FindObjectOfType<GameManager>(); }

  PacingResult Play() {
    PacingResult r;
    r.options = m_o;
    Run(1.0);  // the network starts and the first ads load
    if (Tamarow::Quennel2_Velloran::IntroUIManager::instance) {
      if (auto* menu = Tamarow::Quennel2_Velloran::IntroMenu::instance) menu->gameObject().SetActive(false);
      Tamarow::Quennel2_Velloran::IntroUIManager::instance->PlayLevel(1);
    }
    Run(0.2);
    if (!Game()) {
      r.error = "the game did not build a level";
      return r;
    }
    if (m_o.capSeconds >= 0 && Tamarow::Plus::IAD::IADs) Tamarow::Plus::IAD::IADs->minPlaySeconds = m_o.capSeconds;
    double lastAd = 0;
    int attemptsSinceAd = 0;
    for (int i = 0; i < m_o.levels; ++i) {
      m_r = &r;
      ++r.attempts;
      ++attemptsSinceAd;
      const int before = r.interstitials;
      if (LockShown()) {
        ++r.lockOffers;
        if (Chance(m_o.watchRate) && WatchForUnlock()) {
          ++r.skips;
          ++r.rewardedWatched;
          r.playSeconds += kRewardedSeconds;
          Settle();
          Sample(r);
          continue;
        }
      }
      r.playSeconds += m_o.levelSeconds;
      Run(m_o.levelSeconds, kAttemptFrame);
      if (Chance(m_o.failRate)) {
        ++r.failures;
        Game()->Animation_Camera_Game_Over();
      } else {
        ++r.wins;
        Game()->Animation_Camera_Success();
      }
      Settle();
      if (r.interstitials > before) {
        r.longestAdFreeSeconds = std::max(r.longestAdFreeSeconds, r.playSeconds - m_o.adSeconds - lastAd);
        r.longestAdFreeAttempts = std::max(r.longestAdFreeAttempts, attemptsSinceAd - 1);
        lastAd = r.playSeconds;
        attemptsSinceAd = 0;
      }
      Sample(r);
    }
    r.longestAdFreeSeconds = std::max(r.longestAdFreeSeconds, r.playSeconds - lastAd);
    r.longestAdFreeAttempts = std::max(r.longestAdFreeAttempts, attemptsSinceAd);
    // Windows of 60 s that begin at an interstitial hold the most of them.
    for (std::size_t i = 0, j = 0; i < m_shownAt.size(); ++i) {
      while (j < m_shownAt.size() && m_shownAt[j] < m_shownAt[i] + 60) ++j;
      r.busiestMinute = std::max(r.busiestMinute, static_cast<int>(j - i));
    }
    return r;
  }

 private:
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_random) < p; }

  static bool LockShown() {
    const GameUIManager* gui = GameUIManager::Instance;
    return gui && gui->LockBtn && gui->LockBtn->activeInHierarchy();
  }

  /// One frame; requests made in it fill at the fill rate; an interstitial on screen is
  /// counted and closed (its length goes on the player's clock).
  void Frame(double dt = kFrame) {
    qe::DesktopAdNetwork& ads = m_host.platform().ads;
    ads.SetFill(qe::AdKind::Interstitial, Chance(m_o.fillRate));
    ads.SetFill(qe::AdKind::Rewarded, Chance(m_o.fillRate));
    m_host.Step(dt);
    const qe::AdOverlayState s = ads.Overlay();
    if (s.fullscreen && s.kind == qe::AdKind::Interstitial) {
      if (m_r) {
        m_shownAt.push_back(m_r->playSeconds);
        ++m_r->interstitials;
        m_r->playSeconds += m_o.adSeconds;
      }
      ads.FinishFullscreen();
    }
    qe::Journal::Instance().Drain();  // nobody reads the events here
  }
  void Run(double seconds, double frame = kFrame) {
    for (double t = 0; t + 1e-9 < seconds; t += frame) Frame(std::min(frame, seconds - t));
  }
  /// Runs until the next level is built (the outcome sequence and the camera move).
  void Settle() {
    for (double t = 0; t < 5; t += kFrame) {
      Frame();
      if (Game() && !Game()->isGameOver && t > 0.2) break;
    }
  }
  /// The lock button, the watch button, the whole video. False when it did not pay.
  bool WatchForUnlock() {
    try {
      m_host.Click("LockBtn");
      Run(0.5);
      m_host.Click("BtnWatch");
    } catch (const app::CommandError& e) {
      qe::LogWarning("ad-pacing: {}", e.message);
      return false;
    }
    Run(0.2);
    qe::DesktopAdNetwork& ads = m_host.platform().ads;
    if (!ads.Overlay().fullscreen) {
      // No video after all: the window is closed again and the level played.
      m_host.Click("BtnCloseUnlock");
      Run(0.5);
      return false;
    }
    Run(kRewardedSeconds + 0.2);
    ads.FinishFullscreen();
    return true;
  }

  void Sample(PacingResult& r) { r.timeline.push_back({r.playSeconds / 60, r.interstitials}); }

  const PacingOptions& m_o;
  app::GameHost& m_host;
  std::mt19937 m_random;
  PacingResult* m_r = nullptr;
  std::vector<double> m_shownAt;  ///< the player's clock at each interstitial
};

}  // namespace

PacingResult RunPacing(const PacingOptions& options) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("quennel-ad-pacing-" + std::to_string(options.seed) + "-" +
                                                    std::to_string(reinterpret_cast<std::uintptr_t>(&options)));
  std::error_code ec;
  fs::remove_all(dir, ec);
  PacingResult result;
  {
    app::HostOptions o;
    o.headless = true;
    o.dataDir = dir;
    o.seed = options.seed;
    app::GameHost host(o);
    qe::Journal::Instance().SetRecording(false);
    app::InstallGame(host);
    Player player(options, host);
    result = player.Play();
    host.Quit();
  }
  fs::remove_all(dir, ec);
  return result;
}

std::vector<PacingOptions> NamedPlayers(const PacingOptions& base) {
  struct Profile {
    const char* name;
    double failRate, levelSeconds;
  };
  // A fast loser taps at once and loses most attempts within seconds; a steady player
  // wins half in about 25 s; a slow player takes a minute and mostly wins.
  static constexpr Profile kProfiles[] = {
      {"fast loser", 0.9, 6}, {"steady player", 0.5, 25}, {"slow player", 0.3, 60}};
  std::vector<PacingOptions> v;
  for (const Profile& p : kProfiles) {
    PacingOptions o = base;
    o.name = p.name;
    o.failRate = p.failRate;
    o.levelSeconds = p.levelSeconds;
    v.push_back(o);
  }
  return v;
}

}  // namespace ad_pacing
