#pragma once
// The outside addresses the game's buttons open, in one place. Values are settings of the
// studio; a phone port or a store build may replace them.
namespace Tamarow::Plus::AppSettings {

/// The maker's social page: the app form first, then the web form.
inline constexpr const char* FacebookApp = "https://www.facebook.com/tamarowgames";
inline constexpr const char* FacebookAddress = "https://m.facebook.com/tamarowgames";
/// The store page where players rate the game.
inline constexpr const char* RateAddress = "market://details?id=com.tamarow.quennel";
/// The maker's account on the short-message network.
inline constexpr const char* TwitterAddress = "https://twitter.com/tamarowgames";

}  // namespace Tamarow::Plus::AppSettings
