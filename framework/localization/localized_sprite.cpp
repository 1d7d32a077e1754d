#include "framework/localization/localized_sprite.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/ui/ui_image.h"
#include "framework/core/debugger.h"
#include "framework/core/lumora.h"
#include "framework/localization/kova_localization.h"

namespace LumoraEngine::Localization {

LocalizedSprite::LocalizedSprite(const LocalizedSprite& other)
    : ComponentOf(other), type(other.type), key(other.key) {}

LocalizedSprite::~LocalizedSprite() {
  *m_alive = false;
  if (s_registry) std::replace(s_registry->begin(), s_registry->end(), this, static_cast<LocalizedSprite*>(nullptr));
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
    return;
  }
  if (KovaLocalization::LoadIfNotInScene()) {
    std::weak_ptr<bool> alive = m_alive;
    Lumora::When([] { return KovaLocalization::IsInitialized(); },
                 [this, alive] {
                   if (const auto a = alive.lock(); a && *a) ApplyLanguage();
                 });
  }
  if (!s_registry) s_registry = std::make_unique<std::vector<LocalizedSprite*>>();
  if (std::find(s_registry->begin(), s_registry->end(), this) == s_registry->end()) s_registry->push_back(this);
}

void LocalizedSprite::ApplyLanguage() {
  Sprite sprite = KovaLocalization::GetSprite(key);
  if (type == SpriteComponentType::SpriteRenderer) {
    if (!spriteRenderer) return;
    spriteRenderer->shape = qe::SpriteShape::Image;  // the renderer shows the picture (none: nothing)
    spriteRenderer->sprite = std::move(sprite);
  } else if (image) {
    image->sprite = std::move(sprite);
  }
}

void LocalizedSprite::OnLanguageChanged() {
  if (!s_registry) return;
  for (std::size_t i = 0; i < s_registry->size(); ++i) {
    LocalizedSprite* c = (*s_registry)[i];
    if (!c || c->pendingDestroy() || c->gameObject().pendingDestroy()) continue;
    c->ApplyLanguage();
  }
}

}  // namespace LumoraEngine::Localization
