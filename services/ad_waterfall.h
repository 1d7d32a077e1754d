#pragma once
// The three-tier waterfall shared by interstitials and rewarded videos: the high tier is
// requested at once, the middle one a second later unless the high one has loaded, and
// the tier for all two seconds later unless one of the others has. The ad to show is the
// loaded ad of the highest tier; while none is loaded the previous pick stays.
#include <array>
#include <string>
#include <string_view>

#include "engine/platform/ad_network.h"

namespace qe {
class Component;
}

namespace Tamarow::Plus {

class AdWaterfall {
 public:
  enum Tier { High = 0, Middle = 1, All = 2 };
  static constexpr int kTiers = 3;
  /// "H1", "M1", "A1": the names of the tiers in logs and in the driver's `ad` events.
  static const char* TierName(int tier);

  /// `loadedLog` is the line written when an ad of this waterfall reports loaded.
  AdWaterfall(qe::AdKind kind, const char* loadedLog) : m_kind(kind), m_loadedLog(loadedLog) {}

  /// The high tier now; "LoadM1" after 1 s and "LoadA1" after 2 s, timed calls of `owner`.
  /// `units` are the unit identifiers of the high, middle and all tiers (kept here, in
  /// room reused from one request to the next, until the timed calls read them).
  void RequestAds(qe::Component& owner, const std::array<std::string_view, kTiers>& units);
  void LoadH1(const std::string& unit);
  void LoadM1(const std::string& unit);
  void LoadA1(const std::string& unit);
  /// Makes the loaded ad of the highest tier the one to show (`SetAds`).
  void SetAds();

  /// Whether an ad network event is about one of this waterfall's ads.
  bool Owns(const qe::AdUnit& unit) const;
  /// An ad of this waterfall reported loaded: logged, then the pick is made again.
  void HandleLoaded(const qe::AdUnit& unit);

  /// The tier was created (requested at least once).
  bool Exists(int tier) const { return !m_units[tier].empty(); }
  bool IsLoaded(int tier) const;
  /// The tier of the ad to show, -1 before any has loaded.
  int AdToShow() const { return m_adToShow; }
  /// The ad to show exists and is loaded.
  bool AdToShowLoaded() const { return m_adToShow >= 0 && IsLoaded(m_adToShow); }
  /// Shows the ad to show; false when none is loaded or the network refused.
  bool ShowAdToShow();
  qe::AdKind Kind() const { return m_kind; }

 private:
  void Load(int tier, const std::string& unit);

  qe::AdKind m_kind;
  const char* m_loadedLog;
  std::array<std::string, kTiers> m_units;  ///< empty while the tier is absent
  std::array<std::string, kTiers> m_requested;  ///< the units of the latest RequestAds
  int m_adToShow = -1;
};

}  // namespace Tamarow::Plus
