#pragma once
// Gives a UI image a random colour of the board's palette when it first starts.
#include "engine/core/component.h"

namespace Tamarow::Quennel2_Velloran {

class RandomColor : public qe::ComponentOf<RandomColor> {
 public:
  void Start() override;
};

}  // namespace Tamarow::Quennel2_Velloran
