#pragma once
// A float range, stored with the localization template for the authoring side.

namespace LumoraEngine::Localization {

struct MinMax {
  float min = 0;
  float max = 0;
  bool operator==(const MinMax&) const = default;
};

}  // namespace LumoraEngine::Localization
