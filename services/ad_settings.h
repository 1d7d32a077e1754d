#pragma once
// The ad-unit identifiers of the game, in one place: one banner, and the high, middle and
// all tiers of the interstitial and rewarded waterfalls. They are settings of the studio's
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

}  // namespace Tamarow::Plus::AdSettings
