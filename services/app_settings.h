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
/// The maker's account on the short-video network.
inline constexpr const char* TiktokAddress = "https://www.tiktok.com/@tamarowgames";
/// The store page listing the maker's other games.
inline constexpr const char* MoreGamesAddress = "market://search?q=pub:Tamarow";
/// The campaign-source tag appended to the promoted apps' store addresses.
inline constexpr const char* PromoCampaignSource = "quennel";
/// The promotion list among the game's resources.
inline constexpr const char* PromoListPath = "promo/apps.tsv";

/// The store pages that the share text names: each a web address prefix followed by the
/// app's identifier on that store.
inline constexpr const char* AndroidStorePrefix = "https://play.google.com/store/apps/details?id=";
inline constexpr const char* AndroidAppId = "com.tamarow.quennel";
inline constexpr const char* IosStorePrefix = "https://apps.apple.com/app/id";
inline constexpr const char* IosAppId = "1581234567";

}  // namespace Tamarow::Plus::AppSettings
