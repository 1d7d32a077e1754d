/*
 * Shows a toast each time the platform's URL opener reports a request it did not open, from Awake
 * until OnDestroy.
 */
#include "game/flow/address_notice.h"

#include "engine/core/game_object.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/url_opener.h"
#include "framework/localization/kova_localization.h"
#include "framework/services/toast.h"
#include "game/flow/back_button_flow.h"

namespace Tamarow::Quennel2_Velloran {

void AddressNotice::Awake() {
  // Kept so that OnDestroy can tell whether this opener is still the installed one.
  m_opener = &qe::Platform::Urls();
  m_opener->OnNotOpened().Subscribe([this](const qe::UrlRequest&) { Show(); }, this);
}

void AddressNotice::OnDestroy() {
  // An opener that is no longer installed went away with its subscribers.
  if (m_opener == &qe::Platform::Urls()) m_opener->OnNotOpened().UnsubscribeOwner(this);
}

void AddressNotice::Show() {
  using LumoraEngine::Localization::KovaLocalization;
  const std::string text = KovaLocalization::GetValueOf("TxtCannotOpen").value_or("This page can't be opened here");
  // Runs before MakeText because style and bottom inset are shared Toast state: a height of 1920
  // gives font size 48.
  BackButtonFlow::StyleToast(gameObject().engine());
  LumoraEngine::Toast::MakeText(text, kSeconds, LumoraEngine::Position::BottomCenter);
}

}  // namespace Tamarow::Quennel2_Velloran
