/*
 * Draws integers and floats from a single generator state, so each draw shifts the values that
 * later callers get.
 */
#include "engine/core/random.h"

namespace qe {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes its upper bound, hence the - 1: Range(0, 3) yields 0, 1 or 2.
  std::uniform_int_distribution<long long> d(minInclusive, static_cast<long long>(maxExclusive) - 1);
  return static_cast<int>(d(m_gen));
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
  return static_cast<float>(m_gen() >> 8) / 16777215.f;
}

Random& SharedRandom() {
  static Random r;
  return r;
}

}  // namespace qe
