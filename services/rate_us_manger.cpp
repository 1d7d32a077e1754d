/*
 * Carries the rating prompt from a won level to the review service's answer. RateUIAutoShow checks
 * whether the prompt is due and calls OpenReview, whose callback launches the platform review or
 * falls back to the game's own window. num mirrors the stored AutoShowRate: Start loads it, and
 * the methods that use up the prompt write both.
 */
#include "services/rate_us_manger.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/review_service.h"
#include "engine/platform/url_opener.h"
#include "engine/store/active_store.h"
#include "engine/store/kv_store.h"
#include "services/app_settings.h"
#include "services/game_keys.h"

namespace Tamarow::Plus {

namespace {
/// The automatic prompt comes with the first win above this level.
constexpr int kPromptAfterLevel = 10;
}

RateUsManger::RateUsManger() : Link(AppSettings::RateAddress) {}

// num and the life token are not copied: the copy loads num in Start, and its callbacks depend on
// its own lifetime.
RateUsManger::RateUsManger(const RateUsManger& other)
    : ComponentOf(other),
      RateUI(other.RateUI),
      NeverBtn(other.NeverBtn),
      CloseBtn(other.CloseBtn),
      Link(other.Link),
      window(other.window) {}

// The copy constructor leaves these pointers on the source's objects, so they are replaced through
// the clone map. The window hooks are not remapped.
void RateUsManger::OnCloned(const qe::CloneMap& map) {
  RateUI = map.Map(RateUI);
  NeverBtn = map.Map(NeverBtn);
  CloseBtn = map.Map(CloseBtn);
}

void RateUsManger::Awake() { instance = this; }

void RateUsManger::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void RateUsManger::Start() {
  // The window starts closed. Its hide animation would also unblock the board, which
  // another window may have blocked meanwhile, so a closed window is left as it is.
  if (IsShown()) RateUIHide();
  num = qe::ActiveStore().GetInt(GameKeys::AutoShowRate, 0);
}

bool RateUsManger::IsShown() const {
  // The hook's answer takes precedence; RateUI's active flag is used only when no hook is set.
  if (window.isShown) return window.isShown();
  return RateUI && RateUI->activeSelf();
}

void RateUsManger::RateUIAutoShow() {
  // LastPlayed at 10 still returns here; 11 goes on.
  if (num != 0 || qe::ActiveStore().GetInt(GameKeys::LastPlayed, 0) <= kPromptAfterLevel) return;
  // Marked as used before the review is requested, so a failed request does not bring the
  // automatic prompt back at the next win.
  qe::ActiveStore().SetInt(GameKeys::AutoShowRate, 1);
  num = 1;
  OpenReview();
}

void RateUsManger::OpenReview() {
  // The answer may arrive after this component is gone, so the watch on m_life is checked before
  // the captured pointer is used.
  qe::Platform::Review().RequestReview([this, alive = m_life.Watch()](bool ok, const std::string& error) {
    if (!alive.expired()) ReviewRequested(ok, error);
  });
}

void RateUsManger::ReviewRequested(bool ok, const std::string& error) {
  if (!ok) {
    qe::LogWarning("requestFlowOperation:{}", error);
    qe::ActiveStore().SetInt(GameKeys::InAppRate, 0);
    RateUIShow();
    // Must follow RateUIShow, which switches the never button off.
    if (NeverBtn) NeverBtn->SetActive(true);
    return;
  }
  qe::Platform::Review().LaunchReview([alive = m_life.Watch()](bool launched, const std::string&) {
    if (alive.expired() || !launched) return;  // a failed launch is not reported
    qe::ActiveStore().SetInt(GameKeys::InAppRate, 1);
    qe::LogInfo("open review over !");
  });
}

void RateUsManger::RateUIShow() {
  if (RateUI) RateUI->SetActive(true);
  if (NeverBtn) NeverBtn->SetActive(false);
  if (CloseBtn) CloseBtn->SetActive(true);
  if (window.show) window.show();
}

void RateUsManger::RateUIHide() {
  if (window.hide) window.hide();
}

void RateUsManger::NeverShow() {
  qe::ActiveStore().SetInt(GameKeys::AutoShowRate, 1);
  num = 1;
  qe::ActiveStore().Save();
  RateUIHide();
}

void RateUsManger::OpenUrl() {
  qe::Platform::Urls().OpenUrl(Link);
  qe::ActiveStore().SetInt(GameKeys::AutoShowRate, 1);
  num = 1;
  qe::ActiveStore().Save();
}

}  // namespace Tamarow::Plus
