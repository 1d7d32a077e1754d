#include "game/flow/services_scene.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/flow/ad_cover.h"
#include "game/flow/address_notice.h"
#include "game/flow/service_links.h"
#include "services/analytics_manager.h"
#include "services/bad.h"
#include "services/iad.h"
#include "services/idfa.h"
#include "services/notification.h"
#include "services/rad.h"
#include "services/share_manager.h"

namespace Tamarow::Quennel2_Velloran {

void BuildServices(qe::GameObject& services, qe::GameObject& gameCanvas) {
  // The components wake when every field is set, as from a scene file.
  const bool wasActive = services.activeSelf();
  services.SetActive(false);
  services.AddComponent<ServiceLinks>();
  services.AddComponent<AdCover>();
  services.AddComponent<AddressNotice>();
  services.AddComponent<Plus::AnalyticsManager>();
  services.AddComponent<Plus::Notification>();
  services.AddComponent<Plus::IDFA>();
  services.AddComponent<Plus::ShareManager>();
  services.AddComponent<Plus::IAD>();
  services.AddComponent<Plus::RAD>();

  // The banner's backdrop: a strip along the bottom edge, as tall as the banner.
  qe::UIPlacement strip;
  strip.anchorMin = {0, 0};
  strip.anchorMax = {1, 0};
  strip.pivot = {0.5f, 0};
  strip.size = {0, 0};
  auto& backdrop = qe::CreateImage("BannerBackdrop", gameCanvas, strip, qe::Color::Hex(0x161A2B)).gameObject();
  backdrop.GetComponent<qe::UIImage>()->raycastTarget = false;
  backdrop.SetActive(false);

  // The banner component last: its start-up starts the other two ad components.
  auto& bad = services.AddComponent<Plus::BAD>();
  bad.bannerImg = &backdrop;
  bad.canvasObj = &gameCanvas;
  services.SetActive(wasActive);
}

}  // namespace Tamarow::Quennel2_Velloran
