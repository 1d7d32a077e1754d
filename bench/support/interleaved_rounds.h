#pragma once
// Side-by-side timing of two implementations of the same work in one process: rounds
// alternate between them, so a busy machine slows both alike, and each side reports the
// minimum and the median of its rounds.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace qn_bench {

struct RoundFigures {
  double min = 0;     ///< microseconds
  double median = 0;  ///< microseconds
};

struct PairFigures {
  RoundFigures ours, reference;
  double RatioMin() const { return reference.min > 0 ? ours.min / reference.min : 0; }
  double RatioMedian() const { return reference.median > 0 ? ours.median / reference.median : 0; }
};

namespace detail {
inline RoundFigures Summarise(std::vector<double>& us) {
  std::sort(us.begin(), us.end());
  return {us.front(), us[us.size() / 2]};
}
template <typename Fn>
double TimeOnce(Fn& fn) {
  const auto t0 = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}
}  // namespace detail

/// Runs `ours` and `reference` alternately `rounds` times (the order flips every round)
/// after one untimed warm-up call of each.
template <typename A, typename B>
PairFigures Interleave(std::size_t rounds, A&& ours, B&& reference) {
  ours();
  reference();
  std::vector<double> a, b;
  a.reserve(rounds);
  b.reserve(rounds);
  for (std::size_t i = 0; i < rounds; ++i) {
    if (i % 2 == 0) {
      a.push_back(detail::TimeOnce(ours));
      b.push_back(detail::TimeOnce(reference));
    } else {
      b.push_back(detail::TimeOnce(reference));
      a.push_back(detail::TimeOnce(ours));
    }
  }
  return {detail::Summarise(a), detail::Summarise(b)};
}

}  // namespace qn_bench
