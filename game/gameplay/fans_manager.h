#pragma once
// The four decorative fans around the board, shown per level.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/gameplay/board_look.h"

namespace Tamarow::Quennel2_Velloran {

class FansManager : public qe::ComponentOf<FansManager> {
 public:
  static inline FansManager* instance = nullptr;
  qe::GameObject* FansHolder = nullptr;
  qe::GameObject* leftFanObj = nullptr;
  qe::GameObject* rightFanObj = nullptr;
  qe::GameObject* topFanObj = nullptr;
  qe::GameObject* bottomFanObj = nullptr;
  int leftFan = 0, rightFan = 0, topFan = 0, bottomFan = 0;

  BoardLook look;  ///< set by the manager with the counts

  /// Shows the fans whose count is non-zero, in the centre ball's colour.
  void Reset_Fans();

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

/// Turns its object slowly (the fans' motion; scene decoration only).
class FanSpin : public qe::ComponentOf<FanSpin> {
 public:
  float degreesPerSecond = 12;
  void Update() override;
};

}  // namespace Tamarow::Quennel2_Velloran
