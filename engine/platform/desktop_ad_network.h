#pragma once
// The desktop ad network: a simulator with a fill switch per kind and a load latency.
// A loaded banner is a strip at the bottom of the screen; a shown interstitial is a
// full-screen placeholder with a close button; a rewarded video is a 5-second countdown
// that pays its reward at the end unless it is closed first. The host draws Overlay()
// and forwards the close button; the driver's `ads` command drives it in headless runs.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/journal.h"
#include "engine/platform/ad_callback_pool.h"
#include "engine/platform/ad_network.h"
#include "engine/platform/deferred_call.h"

namespace qe {

/// What the simulator has on screen, for the host to draw.
struct AdOverlayState {
  bool banner = false;      ///< a banner strip is shown at the bottom
  int bannerHeight = 0;     ///< its height in pixels
  bool fullscreen = false;  ///< an interstitial or rewarded placeholder covers the screen
  AdKind kind = AdKind::Interstitial;  ///< which, while `fullscreen`
  double secondsLeft = 0;   ///< rewarded: countdown left before the reward (0 once paid)
  bool rewardEarned = false;
  std::string_view unitId;  ///< the full-screen ad's unit, until it closes (nothing copied per frame)
};

class DesktopAdNetwork : public AdNetwork {
 public:
  static constexpr double kRewardedSeconds = 5;
  static constexpr double kDefaultLatency = 0.5;
  static constexpr const char* kSettingsFileName = "ads.json";

  // ---- AdNetwork
  void Initialize(std::function<void()> done) override;
  bool IsInitialized() const override { return m_initialized; }
  void SetUserConsent(bool consent) override { m_consent = consent; }
  void Load(AdKind kind, const std::string& unitId, const std::string& tier = "") override;
  bool IsLoaded(AdKind kind, const std::string& unitId) const override;
  bool Show(AdKind kind, const std::string& unitId) override;
  void HideBanner(const std::string& unitId) override;
  void ShowBanner(const std::string& unitId) override;
  void Destroy(AdKind kind, const std::string& unitId) override;
  int BannerHeightPixels(const std::string& unitId) const override;

  // ---- Simulator settings
  /// Whether requests of `kind` made from now on fill (load) or fail with no fill.
  void SetFill(AdKind kind, bool fill) { m_fill[static_cast<int>(kind)] = fill; }
  bool Fill(AdKind kind) const { return m_fill[static_cast<int>(kind)]; }
  /// Seconds of real time between a request and its answer (clamped to 0..600).
  void SetLatency(double seconds);
  double Latency() const { return m_latency; }
  bool UserConsent() const { return m_consent; }
  /// Reads {"latency": S, "fill": {"banner": true, ...}} (or "fill": false for every
  /// kind). False when the file is absent, or unreadable (then logged); settings that
  /// are missing or of the wrong type keep their values.
  bool LoadSettings(const std::filesystem::path& file);
  /// The words after the driver's `ads`: "KIND fill|nofill", "latency S", "finish",
  /// "close". Returns the error text, empty when it was carried out.
  std::string RunCommand(const std::vector<std::string>& args);

  // ---- Screen and user
  AdOverlayState Overlay() const;
  /// The ad on screen ends: a rewarded video plays to its end (paying its reward if it
  /// has not yet) and closes; an interstitial closes. False when none is on screen.
  bool FinishFullscreen();
  /// The close button: the ad on screen leaves, a rewarded video without its reward when
  /// the countdown has not ended. False when none is on screen.
  bool CloseFullscreen();
  /// A click on the banner: its page opens, and the user comes back.
  void ClickBanner();

 private:
  using Key = std::pair<AdKind, std::string>;
  /// Orders keys and finds one by a kind and a unit id without copying the id.
  struct KeyLess {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return a.first != b.first ? a.first < b.first : std::string_view(a.second) < std::string_view(b.second);
    }
  };
  struct Slot {
    AdUnit unit;
    bool loaded = false;   ///< holds an ad (a banner keeps its old one while refreshing)
    bool loading = false;
    bool hidden = false;   ///< banners: hidden by the caller
    bool fill = false;     ///< whether the pending request fills (decided when asked)
    std::uint64_t request = 0;
  };
  /// Kept from one full-screen ad to the next, so that its unit's texts keep their room.
  struct OnScreen {
    bool active = false;  ///< a full-screen ad is on screen
    AdUnit unit;
    double startedAt = 0;
    std::uint64_t serial = 0;
    bool rewardEarned = false;
  };

  /// The answer to load request `request`, unless its unit was destroyed or asked again.
  void Answer(std::uint64_t request);
  void EarnReward();
  /// The journal's `ad` event; `extra` adds fields after the unit's.
  void Post(const AdUnit& unit, const char* action, std::initializer_list<JournalField> extra = {}) const;
  /// Raises `what` about `unit` the way SDK callbacks reach the game: on the main thread,
  /// next frame.
  void Dispatch(AdCallback what, const AdUnit& unit, const AdReward& reward = {});
  /// Raises the events of a record of m_callbacks and frees the record.
  void Raise(PendingAdCallback& callback);
  Slot* Find(AdKind kind, std::string_view unitId);
  const Slot* Find(AdKind kind, std::string_view unitId) const;
  const Slot* VisibleBanner() const;

  std::map<Key, Slot, KeyLess> m_slots;
  OnScreen m_onScreen;
  AdCallbackPool m_callbacks;
  std::array<bool, kAdKindCount> m_fill{true, true, true};
  double m_latency = kDefaultLatency;
  bool m_initialized = false;
  bool m_initializing = false;
  bool m_consent = false;
  std::vector<std::function<void()>> m_initWaiters;
  std::uint64_t m_nextSerial = 1;
  LifeToken m_life;
};

}  // namespace qe
