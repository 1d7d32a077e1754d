/*
 * Lays a list's active children out as a grid. ListSize only computes, so a caller can compare
 * arrangements before Arrange moves anything; both count rows through RowCount.
 */
#include "game/flow/column_list.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/right_to_left_mirror.h"

namespace Tamarow::Quennel2_Velloran {

int ColumnList::RowCount() const {
  int n = 0;
  // Tests activeSelf, so rows still count while a parent is hidden.
  for (const qe::Transform* row : transform().children()) n += row->gameObject().activeSelf();
  return n;
}

qe::Vec2 ColumnList::ListSize(int columnCount, float width) const {
  const int c = std::max(1, columnCount);
  // Rounds up: 7 rows in 3 columns need 3 lines.
  const int rows = (RowCount() + c - 1) / c;
  return {static_cast<float>(c) * width + static_cast<float>(c - 1) * columnGap, static_cast<float>(rows) * rowPitch};
}

void ColumnList::Arrange(int columnCount, float width) {
  const int c = std::max(1, columnCount);
  const int count = RowCount();
  const bool rtl = RightToLeftMirror::CurrentIsRightToLeft();
  // The first call always passes, since m_laidColumns starts at 0 and c is at least 1.
  if (c == m_laidColumns && width == m_laidWidth && count == m_laidRows && rtl == m_laidRightToLeft) return;
  m_laidColumns = c;
  m_laidWidth = width;
  m_laidRows = count;
  m_laidRightToLeft = rtl;
  if (auto* own = gameObject().GetComponent<qe::RectTransform>()) own->sizeDelta = ListSize(c, width);
  const int rows = std::max(1, (count + c - 1) / c);
  int i = 0;
  for (qe::Transform* child : transform().children()) {
    if (!child->gameObject().activeSelf()) continue;
    auto* rt = child->gameObject().GetComponent<qe::RectTransform>();
    if (!rt) continue;
    // Fills downwards first: with 3 rows, i = 5 lands in column 1, row 2.
    const int column = i / rows, row = i % rows;
    ++i;
    // Rows hang from the list's top centre; the first column is on the reading side.
    const float x = (static_cast<float>(column) - static_cast<float>(c - 1) / 2) * (width + columnGap);
    // Two columns 400 wide with a gap of 20 sit at -210 and 210.
    rt->anchoredPosition = {rtl ? -x : x, -rowPitch * (static_cast<float>(row) + 1 - rt->pivot.y)};
    rt->sizeDelta.x = width;
  }
}

}  // namespace Tamarow::Quennel2_Velloran
