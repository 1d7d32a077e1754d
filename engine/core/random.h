#pragma once
// The one shared random generator, seedable so a headless run is reproducible.
#include <cstdint>
#include <random>

namespace qe {

class Random {
 public:
  void Seed(std::uint32_t seed) { m_gen.seed(seed); }
  /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// Float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  /// Float in [0, 1].
  float Value();
  std::mt19937& Generator() { return m_gen; }

 private:
  std::mt19937 m_gen{1u};
};

/// The process-wide generator every module draws from.
Random& SharedRandom();

}  // namespace qe
