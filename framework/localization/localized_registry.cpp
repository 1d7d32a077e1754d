/*
 * Holds back a component's refresh until localization is initialized, and drops it when the
 * component dies first.
 */
#include "framework/localization/localized_registry.h"

#include "framework/core/lumora.h"
#include "framework/localization/kova_localization.h"

namespace LumoraEngine::Localization {

void ApplyWhenLocalizationReady(std::weak_ptr<bool> alive, std::function<void()> apply) {
  if (!KovaLocalization::LoadIfNotInScene()) return;
  Lumora::When([] { return KovaLocalization::IsInitialized(); },
               [alive = std::move(alive), apply = std::move(apply)] {
                 // The lock fails once the owner's flag is freed; false marks an owner already
                 // being destroyed.
                 if (const auto a = alive.lock(); a && *a) apply();
               });
}

}  // namespace LumoraEngine::Localization
