#pragma once
// Shows the sprite of a key on the UI image (or world sprite renderer) of its own
// object, and again after every language change:
//
//   banner.AddComponent<LocalizedSprite>().SetKey("LocalizedSprite");
#include <memory>

#include "framework/localization/localized_registry.h"
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "framework/localization/component_types.h"

namespace qe {
class SpriteRenderer;
class UIImage;
}  // namespace qe

namespace LumoraEngine::Localization {

class LocalizedSprite : public qe::ComponentOf<LocalizedSprite> {
 public:
  LocalizedSprite() = default;
  /// Copies the settings; the copy finds its own target when it starts.
  LocalizedSprite(const LocalizedSprite& other);
  ~LocalizedSprite() override;

  SpriteComponentType type = SpriteComponentType::Image;
  std::string key;
  qe::UIImage* image = nullptr;                  ///< the target when type is Image
  qe::SpriteRenderer* spriteRenderer = nullptr;  ///< the target when type is SpriteRenderer

  LocalizedSprite& SetKey(std::string newKey) {
    key = std::move(newKey);
    return *this;
  }
  LocalizedSprite& SetType(SpriteComponentType newType) {
    type = newType;
    return *this;
  }

  /// Shows the current language on every registered component, in registration order.
  static void OnLanguageChanged();
  /// The class-wide registry; null before the first registration. Entries of destroyed
  /// components are null.
  static const std::vector<LocalizedSprite*>* LocalizedSprites() { return s_registry.List(); }

 protected:
  void Start() override;

 private:
  void ApplyLanguage();

  static inline LocalizedRegistry<LocalizedSprite> s_registry;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace LumoraEngine::Localization
