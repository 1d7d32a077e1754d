#pragma once
// Mirrors a row's layout for a right-to-left language: each direct child's anchors,
// pivot and horizontal offset flip about the row's centre, sliders fill from the right
// and texts aligned to one side move to the other. Follows language changes; mirrored
// twice is the original layout.
#include "engine/core/component.h"

namespace qe {
class UIText;
}

namespace Tamarow::Quennel2_Velloran {

class RightToLeftMirror : public qe::ComponentOf<RightToLeftMirror> {
 public:
  /// Whether the current language is written right to left.
  static bool CurrentIsRightToLeft();
  bool mirrored() const { return m_mirrored; }
  /// A text whose alignment another component sets (left alone here).
  qe::UIText* keepAlignment = nullptr;

  void LateUpdate() override;
  void OnCloned(const qe::CloneMap& map) override;

 private:
  void Flip();
  bool m_mirrored = false;
};

}  // namespace Tamarow::Quennel2_Velloran
