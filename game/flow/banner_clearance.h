#pragma once
// Keeps a full-screen area (a window's backdrop) clear of the banner strip: its bottom
// edge sits on the banner's top, and the content it holds (the window's panel) is scaled
// down, never up, until it fits between the banner and the top of the screen with a
// margin. Runs after every frame's layout, so a banner that loads late, a rotation or a
// resized window refits it.
#include "engine/core/component.h"

namespace qe {
class RectTransform;
}

namespace Tamarow::Quennel2_Velloran {

class BannerClearance : public qe::ComponentOf<BannerClearance> {
 public:
  /// Canvas units kept free above the banner and below the screen's top edge.
  static constexpr float kMargin = 24;
  /// The content scaled to fit (null: only the area is raised).
  qe::RectTransform* fit = nullptr;

  void LateUpdate() override;
  void OnCloned(const qe::CloneMap& map) override;
};

}  // namespace Tamarow::Quennel2_Velloran
