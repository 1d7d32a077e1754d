#pragma once
// What the game asks about the device: a stable unique identifier, the language the
// device is set to (as the platform names it: "French", "ChineseSimplified", ...) and
// the screen, which the host sets.
#include <optional>
#include <string>
#include <string_view>

namespace qe {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;

  /// The device's identifier, the same on every run.
  virtual std::string UniqueId() = 0;
  /// The device language as the platform names it; "English" when unknown.
  virtual std::string Language() const = 0;

  /// Set by the host (window size, `--screen`); also sets the orientation that the
  /// shape implies (taller than wide: portrait).
  void SetScreenSize(int width, int height);
  void SetOrientation(ScreenOrientation o) { m_orientation = o; }
  int ScreenWidth() const { return m_width; }
  int ScreenHeight() const { return m_height; }
  /// Screen pixels per density-independent pixel, as the platform reports it (a phone's
  /// display density; the browser's devicePixelRatio). Until one is set, the density of
  /// a phone of this screen: its shorter side is 360 density-independent pixels.
  float Density() const;
  /// 0 or less: back to the phone estimate.
  void SetDensity(float density) { m_density = density; }
  ScreenOrientation Orientation() const { return m_orientation; }

 private:
  int m_width = 1080;
  int m_height = 1920;
  float m_density = 0;
  ScreenOrientation m_orientation = ScreenOrientation::Portrait;
};

/// The platform's language name for a locale ("fr_FR.UTF-8", "zh-Hant-HK", "pt-BR",
/// "sr_RS@latin"); nullopt for "C", "POSIX", empty text or a language it has no name for.
/// The banner's height in screen pixels by the platforms' convention: 50 density-
/// independent pixels at the device's density, never more than a tenth of the screen
/// height (a landscape or square window would otherwise lose a quarter of it).
int ConventionalBannerHeight(const DeviceInfo& device);

std::optional<std::string> LanguageNameForLocale(std::string_view locale);

/// A language name as the host gives it ("french", "ChineseSimplified") or a locale
/// code ("fr_FR"), in the platform's spelling; nullopt when it names no known language.
std::optional<std::string> CanonicalLanguageName(std::string_view nameOrLocale);

/// A fresh random version-4 UUID, lower-case "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
std::string NewUuidV4();
bool IsUuid(std::string_view text);

}  // namespace qe
