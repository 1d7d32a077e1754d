#pragma once
// Windows of tap times. A forecast gives, for each frame to come, the smallest gap a tap
// then would come to; a person's tap is not tied to frames, so the window of touch-free
// tap times is measured in seconds: a tap after frame base + j is any tap time in slot j,
// [j, j + 1) frames after the base, and where the gap changes sign between two
// neighbouring slots the edge is placed where it crosses zero (linearly between the
// slots' middles), rounded to 1 ms.
#include <vector>

namespace level_checker {

/// Tap times from `open` to `close`, seconds after the base frame.
struct TapWindow {
  double open = 0;
  double close = 0;
  double width() const { return close - open; }
};

/// Seconds rounded to whole milliseconds.
double RoundToMs(double seconds);

/// The touch-free window (gap >= 0) around slot `slot` of `gaps` (gaps[j]: the tap after
/// base + j), not opening before slot `earliest`. Empty (width 0) when that slot is not
/// touch-free. A window still open at the end of the series closes there.
TapWindow WindowAround(const std::vector<float>& gaps, int slot, int earliest = 0);

/// Median of `values` (0 for none).
double Median(std::vector<double> values);

}  // namespace level_checker
