#pragma once
// The inspector's icons, skin and icon font, loaded from the content folder on first
// use. A found asset is kept for the run; a missing one is looked for again next time.
#include <map>
#include <memory>
#include <string>

#include "engine/render/image.h"

namespace LumoraEngine::ResourceManagement {

/// An editor UI skin: named styles with a font. Read from a JSON resource
/// ({"styles": {"AccordionHeader": {"font": "..."}, ...}}).
struct GUIStyle {
  std::string name;
  std::string font;  ///< content path of the style's font; empty for the default
};

class AssetReferences {
 public:
  using Texture = std::shared_ptr<const qe::Image>;

  static Texture HelpIconEnable();
  static Texture HelpIconDisable();
  static Texture SearchIcon();
  static Texture MinusIcon();
  static Texture PlusIcon();
  static Texture SaveIcon();
  static Texture LoadIcon();
  static Texture DocIcon();
  static Texture RateIcon();
  static Texture MoreIcon();
  static Texture SupportIcon();
  static Texture AchievementIconEnable();
  static Texture LeaderboardIconEnable();
  static Texture AchievementIconDisable();
  static Texture LeaderboardIconDisable();
  static Texture GoogleTranslateIcon();
  /// The skin's styles by name; null while the skin is missing.
  static std::shared_ptr<const std::map<std::string, GUIStyle>> LumoraEditorSkin();
  static std::shared_ptr<const GUIStyle> AccordionHeader();
  static std::shared_ptr<const GUIStyle> FontAwesome();
  /// Content path of the icon font, or empty while it is missing.
  static std::string FontAwesomeFont();
  /// A copy of `copy` drawn with the icon font.
  static GUIStyle GetFontAwesomeStyle(const GUIStyle& copy);

  /// Forgets every slot (tests, a changed content folder).
  static void Clear();
};

}  // namespace LumoraEngine::ResourceManagement
