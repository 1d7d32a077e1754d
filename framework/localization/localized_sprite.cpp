/*
 * Puts the sprite found under a key on a picture component of the same object. Starting finds the
 * target, queues a first refresh for when localization is ready, and joins the shared registry. A
 * language change walks that registry and runs the same refresh on the live entries.
 */
#include "framework/localization/localized_sprite.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/ui/ui_image.h"
#include "framework/core/debugger.h"
#include "framework/core/lumora.h"
#include "framework/localization/kova_localization.h"

namespace LumoraEngine::Localization {

// The copy gets its own alive flag and null targets, so destroying one object leaves the other's
// pending refresh intact.
LocalizedSprite::LocalizedSprite(const LocalizedSprite& other)
    : ComponentOf(other), type(other.type), key(other.key) {}

LocalizedSprite::~LocalizedSprite() {
  *m_alive = false;
  s_registry.Remove(this);
}

void LocalizedSprite::Start() {
  qe::GameObject& obj = gameObject();
  if (type == SpriteComponentType::SpriteRenderer) {
    spriteRenderer = obj.GetComponent<qe::SpriteRenderer>();
  } else {
    image = obj.GetComponent<qe::UIImage>();
  }
  if (!image && !spriteRenderer) {
    Debugger::LogError(type == SpriteComponentType::SpriteRenderer
                           ? "LocalizedSprite: there is no world-space SpriteRenderer attached to this object"
                           : "LocalizedSprite: there is no UI Image attached to this object",
                       obj);
    // Leaving here skips registration too, so later language changes pass this component by.
    return;
  }
  ApplyWhenLocalizationReady(m_alive, [this] { ApplyLanguage(); });
  s_registry.Add(this);
}

void LocalizedSprite::ApplyLanguage() {
  Sprite sprite = KovaLocalization::GetSprite(key);
  // Keep type as it was at the start, since only that kind of target was looked up.
  if (type == SpriteComponentType::SpriteRenderer) {
    if (!spriteRenderer) return;
    spriteRenderer->shape = qe::SpriteShape::Image;  // the renderer shows the picture (none: nothing)
    spriteRenderer->sprite = std::move(sprite);
  } else if (image) {
    image->sprite = std::move(sprite);
  }
}

void LocalizedSprite::OnLanguageChanged() {
  s_registry.ForEachLive([](LocalizedSprite& c) { c.ApplyLanguage(); });
}

}  // namespace LumoraEngine::Localization
