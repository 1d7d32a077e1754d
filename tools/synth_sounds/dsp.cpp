/*
 * Implements the sample-by-sample signal tools: pitch and pan conversion, a noise source, filters,
 * a sawtooth and a reverb. Each object carries its own state from one call to the next, so a
 * separate instance is needed per voice and channel, and samples must be fed in time order.
 * Filters take their tuning from Set and keep their signal state when retuned.
 */
#include "tools/synth_sounds/dsp.h"

#include <algorithm>
#include <cmath>

namespace qe::synth {

double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Maps the clamped pan to an angle from 0 to a quarter turn. The factor sqrt(2) makes both gains 1
// in the centre; hard left gives about 1.41 and 0.
PanGains Pan(double pan) {
  const double a = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
  return {static_cast<float>(std::cos(a) * std::sqrt(2.0)), static_cast<float>(std::sin(a) * std::sqrt(2.0))};
}

// A zero state would stay zero for good, which is why the constructor replaces a zero seed. The
// shift steps never turn a nonzero state into zero.
std::uint64_t Rng::Next() {
  m_state ^= m_state >> 12;
  m_state ^= m_state << 25;
  m_state ^= m_state >> 27;
  return m_state * 0x2545F4914F6CDD1Dull;
}

// Keeps the top 53 bits, as many as a double holds exactly, and scales by 2 to the power -53, so
// the result stays below 1.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

double Rng::Bipolar() { return Uniform() * 2.0 - 1.0; }

void Svf::Set(double cutoffHz, double q, int sampleRate) {
  // The tangent runs to infinity at half the sample rate, so the cutoff stops at 0.45 of it, 19845
  // Hz at 44100.
  const double fc = std::clamp(cutoffHz, 10.0, sampleRate * 0.45);
  const double g = std::tan(kPi * fc / sampleRate);
  m_k = 1.0 / std::max(q, 0.05);
  m_a1 = 1.0 / (1.0 + g * (g + m_k));
  m_a2 = g * m_a1;
  m_a3 = g * m_a2;
}

void Svf::Process(double in) {
  const double v3 = in - m_ic2;
  const double v1 = m_a1 * m_ic1 + m_a2 * v3;
  const double v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
  // Both outputs must be computed from the old integrator states before either is updated.
  m_ic1 = 2.0 * v1 - m_ic1;
  m_ic2 = 2.0 * v2 - m_ic2;
  m_low = v2;
  m_band = v1;
  m_high = in - m_k * v1 - v2;
}

void OnePole::Set(double cutoffHz, int sampleRate) { m_coef = 1.0 - std::exp(-kTwoPi * cutoffHz / sampleRate); }

double OnePole::Lowpass(double in) {
  m_state += m_coef * (in - m_state);
  return m_state;
}

double SawOsc::Next(double hz, int sampleRate) {
  const double dt = hz / sampleRate;
  double value = 2.0 * m_phase - 1.0;
  // PolyBLEP: smooth the jump over one sample on each side of the reset.
  if (m_phase < dt) {
    const double t = m_phase / dt;
    value -= t + t - t * t - 1.0;
  } else if (m_phase > 1.0 - dt) {
    const double t = (m_phase - 1.0) / dt;
    value -= t * t + t + t + 1.0;
  }
  // One subtraction is enough as long as hz stays below the sample rate.
  m_phase += dt;
  if (m_phase >= 1.0) m_phase -= 1.0;
  return value;
}

Reverb::Reverb(double roomSize, double damping, double width) {
  static constexpr int kComb[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static constexpr int kAll[] = {556, 441, 341, 225};
  static constexpr int kSpread = 23;
  for (int n : kComb) {
    m_combL.push_back({std::vector<float>(static_cast<std::size_t>(n)), 0, 0});
    // The right delay lines are 23 samples longer, which makes the two sides differ although both
    // get the same mono input.
    m_combR.push_back({std::vector<float>(static_cast<std::size_t>(n + kSpread)), 0, 0});
  }
  for (int n : kAll) {
    m_allL.push_back({std::vector<float>(static_cast<std::size_t>(n)), 0});
    m_allR.push_back({std::vector<float>(static_cast<std::size_t>(n + kSpread)), 0});
  }
  // A room size from 0 to 1 gives a feedback of 0.7 to 0.98; below 1, the echoes die away.
  m_feedback = static_cast<float>(roomSize * 0.28 + 0.7);
  m_damp1 = static_cast<float>(damping * 0.4);
  m_damp2 = 1.0f - m_damp1;
  m_wet1 = static_cast<float>(width / 2.0 + 0.5);
  m_wet2 = static_cast<float>((1.0 - width) / 2.0);
}

float Reverb::RunComb(Comb& c, float in) const {
  const float out = c.buffer[c.index];
  c.store = out * m_damp2 + c.store * m_damp1;
  c.buffer[c.index] = in + c.store * m_feedback;
  if (++c.index == c.buffer.size()) c.index = 0;
  return out;
}

float Reverb::RunAllPass(AllPass& a, float in) {
  const float buffered = a.buffer[a.index];
  a.buffer[a.index] = in + buffered * 0.5f;
  if (++a.index == a.buffer.size()) a.index = 0;
  return buffered - in;
}

void Reverb::Process(float inLeft, float inRight, float& outLeft, float& outRight) {
  const float input = (inLeft + inRight) * 0.015f;
  float l = 0, r = 0;
  for (auto& c : m_combL) l += RunComb(c, input);
  for (auto& c : m_combR) r += RunComb(c, input);
  for (auto& a : m_allL) l = RunAllPass(a, l);
  for (auto& a : m_allR) r = RunAllPass(a, r);
  outLeft = l * m_wet1 + r * m_wet2;
  outRight = r * m_wet1 + l * m_wet2;
}

}  // namespace qe::synth
