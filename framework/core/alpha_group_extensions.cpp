/*
 * Builds alpha fades for a canvas group on top of DOFade, with the object's active state switched
 * before a fade in and after a fade out.
 */
#include "framework/core/alpha_group_extensions.h"

#include "engine/ui/canvas_group.h"
#include "framework/core/lumora.h"

namespace LumoraEngine {

AlphaGroupExtensions::Fade AlphaGroupExtensions::DOFade(qe::CanvasGroup& group, float from, float to, float duration) {
  group.alpha = from;
  // The callback keeps this raw pointer, so the group must outlive the last write.
  qe::CanvasGroup* g = &group;
  auto fade = Lumora::To<float>(from, to, duration, [g](float a) { g->alpha = a; });
  fade->SetBoundObject(&group.gameObject());
  return fade;
}

AlphaGroupExtensions::Fade AlphaGroupExtensions::DOFadeIn(qe::CanvasGroup& group, float duration) {
  group.gameObject().SetActive(true);
  return DOFade(group, 0, 1, duration);
}

AlphaGroupExtensions::Fade AlphaGroupExtensions::DOFadeOut(qe::CanvasGroup& group, float duration) {
  // Alpha jumps to 1 here, even when the group was already half faded.
  auto fade = DOFade(group, 1, 0, duration);
  qe::GameObject* obj = &group.gameObject();
  fade->OnComplete([obj](Interpolations::Interpolable&) { obj->SetActive(false); });
  return fade;
}

}  // namespace LumoraEngine
