#pragma once
// Actions to bind to buttons: quit, open an address or a store page, play an effect.
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace LumoraEngine {

class Helper : public qe::ComponentOf<Helper> {
 public:
  /// Ends the application (the host saves the store on its way out).
  static void Quit();
  /// Opens `url` with the system's handler (which refuses what is not a web or store address).
  static void OpenUrl(std::string_view url);
  /// Opens the app store page of `packageName` ("com.studio.game"). A name that is not
  /// a package name (letters, digits, '_' and '.') is refused and logged, so it cannot
  /// add to the address.
  static void OpenAndroidMarketUrl(std::string_view packageName);
  /// The store address OpenAndroidMarketUrl opens; empty for a name it refuses.
  static std::string AndroidMarketUrl(std::string_view packageName);
  /// The effect through the sound manager.
  static void PlaySound(const std::shared_ptr<qe::AudioClip>& clip);
};

}  // namespace LumoraEngine
