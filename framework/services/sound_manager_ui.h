#pragma once
// Two volume sliders bound to the sound manager: set from the stored volumes when the
// component first runs, then every move stores the new volume.
#include "engine/core/component.h"

namespace qe {
class Slider;
}

namespace LumoraEngine {

class SoundManagerUI : public qe::ComponentOf<SoundManagerUI> {
 public:
  qe::Slider* musicSlider = nullptr;
  qe::Slider* effectSlider = nullptr;

  void Start() override;
  void OnCloned(const qe::CloneMap& map) override {
    musicSlider = map.Map(musicSlider);
    effectSlider = map.Map(effectSlider);
  }
};

}  // namespace LumoraEngine
