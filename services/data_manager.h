#pragma once
// The analytics gateway: every analytics event of the game goes through DataUpload.
// Events sent before the analytics service is ready are dropped, not queued.
#include <string>

#include "engine/core/component.h"

namespace Tamarow::Plus {

class DataManager : public qe::ComponentOf<DataManager> {
 public:
  static inline DataManager* instance = nullptr;
  bool isReady = false;  ///< set once the analytics service has started

  /// Sends one event named `eventName` with one parameter of the same name and value 1.0.
  void DataUpload(const std::string& eventName);

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace Tamarow::Plus
