#pragma once
// The ad network: banner, interstitial and rewarded units addressed by their unit
// identifier. Loads and shows answer later through events, on the main thread, as a
// phone SDK's callbacks do once handed to the main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace qe {

enum class AdKind { Banner, Interstitial, Rewarded };
inline constexpr int kAdKindCount = 3;

/// "banner", "interstitial", "rewarded": the names the event journal and the driver use.
const char* AdKindName(AdKind kind);
std::optional<AdKind> ParseAdKind(std::string_view name);

/// Which ad an event is about. `tier` is the caller's tag from Load ("" when none).
struct AdUnit {
  AdKind kind = AdKind::Banner;
  std::string unitId;
  std::string tier;
};

struct AdReward {
  std::string type;
  double amount = 0;
};

/// Estimated earnings of one impression.
struct AdValue {
  std::int64_t valueMicros = 0;  ///< millionths of the currency unit
  std::string currencyCode;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  /// Starts the network; `done` runs on the main thread once it is ready.
  virtual void Initialize(std::function<void()> done) = 0;
  virtual bool IsInitialized() const = 0;
  /// Tells the mediation adapter whether the user consents to personalised ads.
  virtual void SetUserConsent(bool consent) = 0;

  /// Requests an ad for the unit: loaded or failed-to-load follows. A banner shows at the
  /// bottom of the screen as soon as it has loaded (unless hidden). `tier` is echoed.
  virtual void Load(AdKind kind, const std::string& unitId, const std::string& tier = "") = 0;
  virtual bool IsLoaded(AdKind kind, const std::string& unitId) const = 0;
  /// Shows a loaded interstitial or rewarded ad; false (and nothing happens) when none is
  /// loaded or another full-screen ad is on screen. A shown ad is used up.
  virtual bool Show(AdKind kind, const std::string& unitId) = 0;
  virtual void HideBanner(const std::string& unitId) = 0;
  virtual void ShowBanner(const std::string& unitId) = 0;
  /// Forgets the unit (a banner leaves the screen); its pending answers are dropped.
  virtual void Destroy(AdKind kind, const std::string& unitId) = 0;
  /// Height of the banner in screen pixels, 0 while it has not loaded.
  virtual int BannerHeightPixels(const std::string& unitId) const = 0;

  // ---- Events (main thread)
  Event<const AdUnit&>& OnLoaded() { return m_loaded; }
  /// The unit and the network's error message.
  Event<const AdUnit&, const std::string&>& OnFailedToLoad() { return m_failedToLoad; }
  /// A full-screen ad covers the screen, or a banner was clicked and opened its page.
  Event<const AdUnit&>& OnOpening() { return m_opening; }
  /// A full-screen ad left the screen, or the user came back from a banner's page.
  Event<const AdUnit&>& OnClosed() { return m_closed; }
  Event<const AdUnit&, const AdValue&>& OnPaid() { return m_paid; }
  Event<const AdUnit&, const AdReward&>& OnRewardEarned() { return m_rewardEarned; }

 protected:
  Event<const AdUnit&> m_loaded;
  Event<const AdUnit&, const std::string&> m_failedToLoad;
  Event<const AdUnit&> m_opening;
  Event<const AdUnit&> m_closed;
  Event<const AdUnit&, const AdValue&> m_paid;
  Event<const AdUnit&, const AdReward&> m_rewardEarned;
};

}  // namespace qe
