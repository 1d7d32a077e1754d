/*
 * Shows and hides the link confirmation window and opens the address stored in it. Callers set the
 * icon, name and address before a press on the open button, as OpenLink reads Address at that
 * moment.
 */
#include "game/flow/link_manager.h"

#include "engine/core/game_object.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/flow/window_anime_manager.h"
#include "game/gameplay/input_touch.h"

namespace Tamarow::Plus {

using Quennel2_Velloran::InputTouch;
using Quennel2_Velloran::WindowAnimeManager;

void LinkManager::UIShow() {
  if (UI) UI->SetActive(true);
  // Set here and not undone in UIHide, so every show relies on the hide animation to give input
  // back.
  InputTouch::BLOCK_INPUT = true;
  if (auto* a = gameObject().GetComponent<WindowAnimeManager>()) a->ShowWindowAnime();
}

void LinkManager::UIHide() {
  // The hide animation clears the block when it ends.
  if (auto* a = gameObject().GetComponent<WindowAnimeManager>()) a->HideWindowAnime();
}

bool LinkManager::isShown() const {
  const auto* a = gameObject().GetComponent<WindowAnimeManager>();
  // Reads the animation's MainUI rather than UI; without an animation component the window counts
  // as not shown.
  return a && a->MainUI && a->MainUI->activeSelf();
}

void LinkManager::OpenLink() { qe::Platform::Urls().OpenUrl(Address); }

void LinkManager::SetImg(std::shared_ptr<const qe::Image> image) {
  if (iconimg) iconimg->sprite = std::move(image);
}

void LinkManager::SetName(const std::string& name) {
  if (nameText) nameText->text = name;
}

}  // namespace Tamarow::Plus
