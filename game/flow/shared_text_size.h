#pragma once
// One text size for the rows of a list: the labels named `labelName` under this object
// (best-fit texts) all take the size that fits the longest, so no row's text looks
// smaller than its neighbours'. Measured again whenever a label's text or width changes
// (a new language, rows laid wider).
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace qe {
class UIText;
}

namespace Tamarow::Quennel2_Velloran {

class SharedTextSize : public qe::ComponentOf<SharedTextSize> {
 public:
  std::string labelName;
  /// The labels' width as built (canvas units); 0: no narrowest width is measured.
  float referenceWidth = 0;

  /// The shared size in canvas units (0 until the labels have been drawn).
  int sharedSize() const { return m_shared; }
  /// The narrowest width (canvas units, down to 80 % of `referenceWidth`) at which every
  /// label still fits at the size they share at `referenceWidth`; 0 until measured.
  float narrowestWidth() const { return m_narrowest; }

  void LateUpdate() override;

 private:
  void Collect(std::vector<qe::UIText*>& out) const;

  std::vector<std::string> m_texts;  ///< the labels' texts the shared size was found for
  std::vector<float> m_widths;       ///< and the labels' widths
  std::vector<int> m_designMax;      ///< each label's own largest size, as built
  int m_shared = 0;
  float m_narrowest = 0;
};

}  // namespace Tamarow::Quennel2_Velloran
