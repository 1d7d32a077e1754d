#pragma once
// The ad settings of the game, in one place: the ad-unit identifiers (one banner, and the
// high, middle and all tiers of the interstitial and rewarded waterfalls) and the
// interstitials' frequency cap. They are settings of the studio's
// ad account; a store build replaces them. The components copy them into their own
// fields when they are created, so a test or a tool may set other units per component.
namespace Tamarow::Plus::AdSettings {

inline constexpr const char* BannerUnit = "quennel-banner";

inline constexpr const char* InterstitialHigh = "quennel-interstitial-high";
inline constexpr const char* InterstitialMiddle = "quennel-interstitial-middle";
inline constexpr const char* InterstitialAll = "quennel-interstitial-all";

inline constexpr const char* RewardedHigh = "quennel-rewarded-high";
inline constexpr const char* RewardedMiddle = "quennel-rewarded-middle";
inline constexpr const char* RewardedAll = "quennel-rewarded-all";

/// The interstitial frequency cap: seconds of play after an interstitial closed before
/// the next may show (the outcome count still picks the outcome). 0: no cap.
inline constexpr double InterstitialMinPlaySeconds = 30;

}  // namespace Tamarow::Plus::AdSettings
