#pragma once
// Holds the level table of the scene and hands out the record of a level number.
#include <vector>

#include "engine/core/component.h"
#include "game/gameplay/level.h"

namespace Tamarow::Quennel2_Velloran {

class LevelManager : public qe::ComponentOf<LevelManager> {
 public:
  static inline LevelManager* instance = nullptr;
  /// Entry i holds level i + 1.
  std::vector<Level> levels;

  /// Entry level - 1, the record itself. Throws std::out_of_range below 1 or past the table.
  Level& GetLevel(int level);

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace Tamarow::Quennel2_Velloran
