/*
 * Turns each new notice of the share sheet into one toast by comparing the sheet's running count
 * with the last count seen.
 */
#include "app/host/share_toast.h"

#include "engine/core/game_object.h"
#include "engine/platform/desktop_share_sheet.h"
#include "game/flow/back_button_flow.h"
#include "framework/services/toast.h"

namespace app {

void ShareToast::Update() {
  if (!sheet || sheet->NoticeCount() == m_seen) return;
  // Stored before the notice is read, so a count whose notice is already gone is not tried again.
  m_seen = sheet->NoticeCount();
  if (const auto notice = sheet->Notice()) {
    Tamarow::Quennel2_Velloran::BackButtonFlow::StyleToast(gameObject().engine());  // the game's toast look
    LumoraEngine::Toast::MakeText(notice->text, static_cast<float>(qe::DesktopShareSheet::kNoticeSeconds),
                                  LumoraEngine::Position::Center);  // the banner strip covers the bottom
  }
}

}  // namespace app
