/*
 * Fills one strip entry from an AppInfo and, on a click, hands its address, icon and name to the
 * shared LinkManager.
 */
#include "game/flow/app_button.h"

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/flow/link_manager.h"

namespace Tamarow::Plus {

void AppButton::OnEnable() {
  if (!LM) LM = LinkManager::instance;
  Wire();
}

void AppButton::Wire() {
  // Both OnEnable and SetInfo come here; without a button the flag stays false, so a later call
  // can still subscribe.
  if (m_wired || !btn) return;
  m_wired = true;
  btn->onClick.Subscribe([this] { OpenLinkNotice(); }, this);
}

void AppButton::SetInfo(const AppInfo& info) {
  // Wired when the strip is filled, at start: the first showing of an entry in play
  // then allocates nothing.
  Wire();
  _info = info;
  if (text) text->text = info.name;
  if (img) img->sprite = info.icon.empty() ? nullptr : qe::Resources::LoadTexture(info.icon);
}

void AppButton::OpenLinkNotice() {
  qe::LogInfo("!!!!!!!!!!!!!!!!!!!!!tap");
  // The manager may not have existed when the entry was enabled.
  if (!LM) LM = LinkManager::instance;
  if (!LM) return;
  LM->UIShow();
  LM->Address = _info.aaddres;
  LM->SetImg(img ? img->sprite : nullptr);
  LM->SetName(_info.name);
}

void AppButton::OnCloned(const qe::CloneMap& map) {
  img = map.Map(img);
  text = map.Map(text);
  btn = map.Map(btn);
  // Left true, the flag would stop Wire from subscribing to the button just mapped.
  m_wired = false;
}

}  // namespace Tamarow::Plus
