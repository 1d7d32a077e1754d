#pragma once
// The rows of a window's list laid in columns, top to bottom and then across (right to
// left in a right-to-left language), each row as wide as the window lets it be. The
// window's fit (BannerClearance) picks the columns and the row width for the room the
// screen leaves; the layout as built is its portrait form.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Tamarow::Quennel2_Velloran {

class ColumnList : public qe::ComponentOf<ColumnList> {
 public:
  int columns = 1;         ///< as built
  int maxColumns = 1;      ///< at most, where the screen has room to the sides
  float rowWidth = 0;      ///< a row's width as built
  float rowPitch = 0;      ///< from one row's top to the next one's
  float columnGap = 0;     ///< between two columns' rows
  float labelInset = 0;    ///< a row's width less its label's (the label stretches with the row)

  /// Rows shown (the list's active children).
  int RowCount() const;
  /// The list's size for `columnCount` columns of rows `width` wide.
  qe::Vec2 ListSize(int columnCount, float width) const;
  /// Places the rows; nothing changes while the arrangement and the reading direction stay.
  void Arrange(int columnCount, float width);

 private:
  int m_laidColumns = 0, m_laidRows = -1;
  float m_laidWidth = 0;
  bool m_laidRightToLeft = false;
};

}  // namespace Tamarow::Quennel2_Velloran
