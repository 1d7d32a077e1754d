#pragma once
// The app-tracking-transparency prompt. Only iOS has one: there the status is read at
// start and the permission dialog shown on request; elsewhere both only log.
#include "engine/core/component.h"

namespace Tamarow::Plus {

class IDFA : public qe::ComponentOf<IDFA> {
 public:
  IDFA() = default;
  IDFA(const IDFA& other) : ComponentOf(other) {}

  void RequestAuthorizationTracking();
  void OnEnable() override;

 private:
  bool m_queried = false;
};

}  // namespace Tamarow::Plus
