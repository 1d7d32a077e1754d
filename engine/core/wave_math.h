#pragma once
// 2^x, sin(x) and cos(x) in plain arithmetic (no library call and no branch), so that a
// loop over many curves computes them in place and the compiler can vectorise it. The
// tween system's elastic curves and the framework's exponential, sine and elastic curves
// use them. Relative error within about 2e-7 of the library's float functions, far below
// what an animation shows.
#include <cstdint>
#include <cstring>

namespace qe::wave {

/// The nearest whole number to x (|x| < 2^22): adding and taking away 1.5 * 2^23 rounds,
/// in two additions that vectorise on every target.
inline float RoundToWhole(float x) {
  constexpr float kMagic = 12582912.f;
  return (x + kMagic) - kMagic;
}

/// 2^x for x in [-126, 126].
inline float Exp2(float x) {
  const float n = RoundToWhole(x);
  const float f = x - n;  // in [-0.5, 0.5]
  // 2^f: Taylor series of e^(f ln 2) to the 7th power (error below 1e-9 on [-0.5, 0.5]).
  constexpr float c1 = 0.693147180559945f, c2 = 0.240226506959101f, c3 = 0.0555041086648216f,
                  c4 = 0.00961812910762848f, c5 = 0.00133335581464284f, c6 = 0.000154035303933816f,
                  c7 = 0.0000152527338040598f;
  const float p = 1.f + f * (c1 + f * (c2 + f * (c3 + f * (c4 + f * (c5 + f * (c6 + f * c7))))));
  // 2^n from its exponent bits.
  const auto bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(n) + 127) << 23;
  float scale;  // std::bit_cast, which the browser build's library lacks
  std::memcpy(&scale, &bits, sizeof scale);
  return p * scale;
}

/// sin(r + quarter * pi/2) for r in [-pi/4, pi/4]: the quarter picks the sine or the
/// cosine of r and the sign.
inline float SinOfQuarterTurns(float r, std::uint32_t quarter) {
  const float r2 = r * r;
  // Taylor series to the 9th and 8th powers (error below 1e-9 on [-pi/4, pi/4]).
  const float sine = r + r * r2 * (-1.f / 6.f + r2 * (1.f / 120.f + r2 * (-1.f / 5040.f + r2 * (1.f / 362880.f))));
  const float cosine =
      1.f + r2 * (-0.5f + r2 * (1.f / 24.f + r2 * (-1.f / 720.f + r2 * (1.f / 40320.f + r2 * (-1.f / 3628800.f)))));
  const float odd = static_cast<float>(quarter & 1u);                      // 1: the cosine of r
  const float sign = 1.f - 2.f * static_cast<float>((quarter >> 1) & 1u);  // quarters 2 and 3 are negative
  return sign * (sine + odd * (cosine - sine));
}

/// x split into whole quarter turns and a rest in [-pi/4, pi/4] (|x| below about 2^20).
struct QuarterTurns {
  float rest;
  std::uint32_t quarters;  ///< modulo 4 is what counts
};
inline QuarterTurns SplitQuarterTurns(float x) {
  constexpr float kTwoOverPi = 0.636619772367581f;
  // pi/2 in three parts, so the rest stays exact for the turn counts a curve reaches.
  constexpr float kHalfPi1 = 1.5703125f, kHalfPi2 = 0.000483751296997070312f, kHalfPi3 = 7.54979012640433e-8f;
  const float quarters = RoundToWhole(x * kTwoOverPi);
  const float rest = ((x - quarters * kHalfPi1) - quarters * kHalfPi2) - quarters * kHalfPi3;
  return {rest, static_cast<std::uint32_t>(static_cast<std::int32_t>(quarters))};
}

/// sin(x) for |x| below about 2^20.
inline float Sin(float x) {
  const QuarterTurns q = SplitQuarterTurns(x);
  return SinOfQuarterTurns(q.rest, q.quarters);
}

/// cos(x) = sin(x + pi/2) for |x| below about 2^20: one quarter turn further on.
inline float Cos(float x) {
  const QuarterTurns q = SplitQuarterTurns(x);
  return SinOfQuarterTurns(q.rest, q.quarters + 1u);
}

}  // namespace qe::wave
