#pragma once
// The level number shown above the board during play ("Lv 12"), following every build.
#include "engine/core/component.h"

namespace qe {
class UIText;
}

namespace Tamarow::Quennel2_Velloran {

class LevelLabel : public qe::ComponentOf<LevelLabel> {
 public:
  qe::UIText* label = nullptr;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Tamarow::Quennel2_Velloran
