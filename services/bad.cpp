/*
 * Runs the banner and starts the other ad components. Enabling it asks the network to initialize
 * and requests the banner without waiting for the answer; the answer then starts the interstitial
 * and rewarded components. Network events for this banner show or hide a backdrop, whose height
 * follows the banner's pixels and the canvas scale, measured again when the screen size changes.
 */
#include "services/bad.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/ad_network.h"
#include "engine/platform/device_info.h"
#include "engine/platform/platform_services.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "services/ad_settings.h"
#include "services/iad.h"
#include "services/rad.h"

namespace Tamarow::Plus {

BAD::BAD() : adUnitId(AdSettings::BannerUnit) {}

// Start-up flags, the network pointer and the measured sizes are left at their defaults, so a copy
// subscribes and starts for itself.
BAD::BAD(const BAD& other)
    : ComponentOf(other), adUnitId(other.adUnitId), bannerImg(other.bannerImg), canvasObj(other.canvasObj) {}

void BAD::OnCloned(const qe::CloneMap& map) {
  bannerImg = map.Map(bannerImg);
  canvasObj = map.Map(canvasObj);
}

void BAD::Awake() {
  BADs = this;
  m_network = &qe::Platform::Ads();
  // Events arrive for every ad kind, so each handler filters by kind and by the unit identifier
  // held at that moment.
  auto ours = [this](const qe::AdUnit& u) { return u.kind == qe::AdKind::Banner && u.unitId == adUnitId; };
  m_network->OnLoaded().Subscribe([this, ours](const qe::AdUnit& u) {
    if (!ours(u)) return;
    qe::LogInfo("HandleAdLoaded event received");
    ShowBackdrop();
  }, this);
  m_network->OnOpening().Subscribe([this, ours](const qe::AdUnit& u) {
    if (!ours(u)) return;
    qe::LogInfo("HandleAdOpened event received");
    ShowBackdrop();
  }, this);
  m_network->OnFailedToLoad().Subscribe([this, ours](const qe::AdUnit& u, const std::string&) {
    if (ours(u)) HideBackdrop();
  }, this);
  // The player came back from the banner's page: the banner is still there, and so is
  // its backdrop.
  m_network->OnClosed().Subscribe([this, ours](const qe::AdUnit& u) {
    if (!ours(u)) return;
    qe::LogInfo("HandleAdClosed event received");
    ShowBackdrop();
  }, this);
}

void BAD::OnDestroy() {
  // A network that is no longer installed went away with its subscribers.
  if (m_network == &qe::Platform::Ads()) {
    m_network->OnLoaded().UnsubscribeOwner(this);
    m_network->OnOpening().UnsubscribeOwner(this);
    m_network->OnFailedToLoad().UnsubscribeOwner(this);
    m_network->OnClosed().UnsubscribeOwner(this);
  }
  // A newer instance may have taken the slot in its Awake; it must not be cleared then.
  if (BADs == this) BADs = nullptr;
}

void BAD::OnEnable() {
  if (m_started) return;  // the start-up runs when the component is first enabled
  m_started = true;
  // The answer may come after this component is gone, so the life token is checked before `this`
  // is used.
  qe::Platform::Ads().Initialize([this, alive = m_life.Watch()] {
    if (!alive.expired()) HandleInitialized();
  });
  HideBackdrop();
  // Measured before the request, so that a load event finds the scale ready for the backdrop.
  MeasureCanvas();
  RequestBanner();
}

void BAD::MeasureCanvas() {
  // Canvas units per screen pixel, as the canvas scales now (its reference height over
  // the screen height when it matches the height).
  const auto& device = qe::Platform::Device();
  m_measuredWidth = device.ScreenWidth();
  m_measuredHeight = device.ScreenHeight();
  // Without a canvas or a positive scale, the previous canvasSize stays, 1 at first.
  if (auto* canvas = canvasObj ? canvasObj->GetComponent<qe::Canvas>() : nullptr) {
    const float scale = canvas->ScaleFactor({static_cast<float>(m_measuredWidth), static_cast<float>(m_measuredHeight)});
    if (scale > 0) canvasSize = 1.f / scale;
  }
}

void BAD::LateUpdate() {
  const auto& device = qe::Platform::Device();
  if (!m_started || (device.ScreenWidth() == m_measuredWidth && device.ScreenHeight() == m_measuredHeight)) return;
  MeasureCanvas();
  // Only a visible backdrop is refitted; showing a hidden one here would put it up without a
  // banner event.
  if (bannerImg && bannerImg->activeSelf()) ShowBackdrop();
}

void BAD::RequestBanner() {
  // Set before the load call, because ShowBackdrop ignores events until this flag is up.
  m_bannerRequested = true;
  qe::Platform::Ads().Load(qe::AdKind::Banner, adUnitId);
}

void BAD::HandleInitialized() {
  qe::Platform::Ads().SetUserConsent(true);
  if (IAD::IADs) IAD::IADs->IADStart();
  if (RAD::RADs) RAD::RADs->RADStart();
  // Raised last, so code that sees it true finds the components above already started, where they
  // exist.
  isStart = true;
}

void BAD::ShowBackdrop() {
  if (!m_bannerRequested || !bannerImg) return;
  bannerImg->SetActive(true);
  if (auto* rt = bannerImg->GetComponent<qe::RectTransform>()) {
    const int px = qe::Platform::Ads().BannerHeightPixels(adUnitId);
    // A canvas scale of 0.5 gives canvasSize 2, so a 100-pixel banner gets a height of 5 + 200 =
    // 205 units.
    rt->sizeDelta = {0, 5 + static_cast<float>(px) * canvasSize};
  }
}

void BAD::HideBackdrop() {
  if (bannerImg) bannerImg->SetActive(false);
}

}  // namespace Tamarow::Plus
