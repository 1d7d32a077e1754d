/*
 * Grows an interval outwards from one slot while the neighbouring gaps stay at zero or above, then
 * converts its edges from frames to seconds. Median is a separate helper on plain numbers.
 */
#include "tools/level_checker/tap_windows.h"

#include <algorithm>
#include <cmath>

#include "tools/level_checker/playfield.h"

namespace level_checker {

namespace {

/// Where, between the middles of slots a and a + 1, the gap crosses zero (frames after the base).
double Crossing(float gapA, float gapB, int a) {
  const double span = static_cast<double>(gapB) - static_cast<double>(gapA);
  // Gaps of -1 and 3 with a = 4 give f = 0.25 and a crossing at 4.75. Equal gaps have no slope to
  // divide by, so the midpoint is taken.
  const double f = span != 0 ? std::clamp(-static_cast<double>(gapA) / span, 0.0, 1.0) : 0.5;
  return a + 0.5 + f;
}

}  // namespace

double RoundToMs(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

TapWindow WindowAround(const std::vector<float>& gaps, int slot, int earliest) {
  const int n = static_cast<int>(gaps.size());
  earliest = std::max(earliest, 0);
  if (slot < earliest || slot >= n || gaps[static_cast<std::size_t>(slot)] < 0) return {};
  const auto at = [&](int j) { return gaps[static_cast<std::size_t>(j)]; };
  int lo = slot, hi = slot;
  while (lo > earliest && at(lo - 1) >= 0) --lo;
  while (hi + 1 < n && at(hi + 1) >= 0) ++hi;
  // At `earliest` the edge is the slot's own start, whatever the gap before it.
  const double open = lo == earliest ? lo : Crossing(at(lo - 1), at(lo), lo - 1);
  const double close = hi + 1 == n ? n : Crossing(at(hi), at(hi + 1), hi);
  return {RoundToMs(open * kFrameSeconds), RoundToMs(close * kFrameSeconds)};
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const std::size_t mid = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid), values.end());
  const double upper = values[mid];
  if (values.size() % 2 == 1) return upper;
  // nth_element leaves nothing larger before `mid`, so the front's maximum is the lower middle
  // value: {4, 1, 3, 2} gives 2 and 3, hence 2.5.
  const double lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid));
  return 0.5 * (lower + upper);
}

}  // namespace level_checker
