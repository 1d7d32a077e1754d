#pragma once
// Answers the board's and the menus' calls into the app services (ads, rating) and the
// rewarded video's call back into the unlock window, for as long as it lives. Sits on the
// scene's services object.
#include "engine/core/component.h"

namespace Tamarow::Quennel2_Velloran {

class ServiceLinks : public qe::ComponentOf<ServiceLinks> {
 public:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Tamarow::Quennel2_Velloran
