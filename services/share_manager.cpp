/*
 * Hands the platform's share sheet either the set picture or an invitation text. The constructor
 * takes the store address parts from the app settings, and ShareText joins their current values on
 * each call.
 */
#include "services/share_manager.h"

#include "engine/platform/platform_services.h"
#include "engine/platform/share_sheet.h"
#include "framework/localization/kova_localization.h"
#include "services/app_settings.h"

namespace Tamarow::Plus {

ShareManager::ShareManager()
    : Gurl(AppSettings::AndroidStorePrefix),
      GAppID(AppSettings::AndroidAppId),
      Aurl(AppSettings::IosStorePrefix),
      AAppID(AppSettings::IosAppId) {}

void ShareManager::ShareImg() {
  if (!image || image->Empty()) return;
  qe::Platform::Share().ShareImage(*image);
}

std::string ShareManager::ShareText() const {
  const std::string message = LumoraEngine::Localization::KovaLocalization::GetValueOf("ShareMsg").value_or("");
  // Prefix and identifier are joined with no separator, so the prefix must end exactly where the
  // identifier begins.
  return message + "  Google Play  " + Gurl + GAppID + "  App Store  " + Aurl + AAppID;
}

void ShareManager::ShareString() { qe::Platform::Share().ShareText(ShareText()); }

}  // namespace Tamarow::Plus
