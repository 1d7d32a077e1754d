#include "app/host/share_toast.h"

#include "engine/core/game_object.h"
#include "engine/platform/desktop_share_sheet.h"
#include "framework/localization/kova_localization.h"
#include "framework/services/toast.h"
#include "game/flow/back_button_flow.h"

namespace app {

void ShareToast::Update() {
  if (!sheet || sheet->NoticeCount() == m_seen) return;
  m_seen = sheet->NoticeCount();
  if (const auto notice = sheet->Notice()) {
    Tamarow::Quennel2_Velloran::BackButtonFlow::StyleToast(gameObject().engine());  // the game's toast look
    // The clipboard notice in the player's language; other notices (a saved picture's
    // file name) as the sheet wrote them.
    std::string text = notice->text;
    if (text == qe::DesktopShareSheet::kCopiedNotice)
      text = LumoraEngine::Localization::KovaLocalization::GetValueOf("TxtCopied").value_or(text);
    // At the bottom, above the banner: the settings window's buttons fill the centre.
    LumoraEngine::Toast::MakeText(text, static_cast<float>(qe::DesktopShareSheet::kNoticeSeconds),
                                  LumoraEngine::Position::BottomCenter);
  }
}

}  // namespace app
