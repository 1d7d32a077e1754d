/*
 * Shows or hides the four fans by their counts and tints the visible ones; FanSpin separately
 * turns its own object every frame.
 */
#include "game/gameplay/fans_manager.h"

#include "engine/core/engine.h"
#include "engine/graphics/sprite_renderer.h"
#include "game/gameplay/color_manager.h"

namespace Tamarow::Quennel2_Velloran {

void FansManager::Reset_Fans() {
  struct Fan {
    qe::GameObject* obj;
    int count;
  };
  const Fan fans[] = {{leftFanObj, leftFan}, {rightFanObj, rightFan}, {topFanObj, topFan}, {bottomFanObj, bottomFan}};
  const ColorManager* cm = ColorManager::instance;
  const bool black = look.blackMode;
  for (const Fan& f : fans) {
    if (!f.obj) continue;
    if (f.count == 0) {
      f.obj->SetActive(false);
      continue;
    }
    f.obj->SetActive(true);
    // Without a ColorManager the fan is still shown, in the colour it already has.
    if (auto* sprite = f.obj->GetComponentInChildren<qe::SpriteRenderer>(true); sprite && cm)
      sprite->color = black ? cm->BlackMode : cm->Palette(cm->PSNum);
  }
}

void FanSpin::Update() {
  auto& t = transform();
  // Scaling by the frame time keeps the speed independent of frame rate: 12 degrees per second
  // over 0.5 s adds 6.
  t.SetLocalEulerZ(t.localEulerZ() + degreesPerSecond * qe::Engine::Current().time().deltaTime);
}

}  // namespace Tamarow::Quennel2_Velloran
