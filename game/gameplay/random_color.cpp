/*
 * Picks a random palette index and colours the object's UIImage with it; without a ColorManager,
 * an image or any palette colours the image stays as it is.
 */
#include "game/gameplay/random_color.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/ui/ui_image.h"
#include "game/gameplay/color_manager.h"

namespace Tamarow::Quennel2_Velloran {

void RandomColor::Start() {
  const ColorManager* cm = ColorManager::instance;
  auto* image = gameObject().GetComponent<qe::UIImage>();
  if (!cm || !image || cm->DotColors.empty()) return;
  image->color = cm->Palette(qe::SharedRandom().Range(0, static_cast<int>(cm->DotColors.size())));
}

}  // namespace Tamarow::Quennel2_Velloran
