#pragma once
// Small deterministic building blocks for the sound generator: a seeded noise source,
// filters, oscillators and a stereo reverb. No wall clock, no std distributions, so the
// same build always renders the same bytes.
#include <cstdint>
#include <vector>

namespace qe::synth {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double MidiToHz(double midi);

/// Constant-power pan gains for pan in [-1 (left), 1 (right)].
struct PanGains {
  float left;
  float right;
};
PanGains Pan(double pan);

/// xorshift64* generator: its sequence is fixed by the seed on every platform.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : m_state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  std::uint64_t Next();
  double Uniform();  ///< [0, 1)
  double Bipolar();  ///< [-1, 1)

 private:
  std::uint64_t m_state;
};

/// Topology-preserving state-variable filter; cheap to retune every sample.
class Svf {
 public:
  void Set(double cutoffHz, double q, int sampleRate);
  /// Feeds one sample; read the responses afterwards.
  void Process(double in);
  double Low() const { return m_low; }
  double Band() const { return m_band; }
  double High() const { return m_high; }

 private:
  double m_a1 = 0, m_a2 = 0, m_a3 = 0, m_k = 1;
  double m_ic1 = 0, m_ic2 = 0;
  double m_low = 0, m_band = 0, m_high = 0;
};

/// One-pole low-pass, used for gentle tone shaping.
class OnePole {
 public:
  void Set(double cutoffHz, int sampleRate);
  double Lowpass(double in);

 private:
  double m_coef = 1, m_state = 0;
};

/// Band-limited sawtooth (PolyBLEP), so bright pads do not alias.
class SawOsc {
 public:
  explicit SawOsc(double phase = 0) : m_phase(phase) {}
  double Next(double hz, int sampleRate);

 private:
  double m_phase;
};

/// Freeverb-style stereo reverb (eight combs and four all-passes per side).
class Reverb {
 public:
  Reverb(double roomSize, double damping, double width);
  void Process(float inLeft, float inRight, float& outLeft, float& outRight);

 private:
  struct Comb {
    std::vector<float> buffer;
    std::size_t index = 0;
    float store = 0;
  };
  struct AllPass {
    std::vector<float> buffer;
    std::size_t index = 0;
  };
  float RunComb(Comb& c, float in) const;
  static float RunAllPass(AllPass& a, float in);

  std::vector<Comb> m_combL, m_combR;
  std::vector<AllPass> m_allL, m_allR;
  float m_feedback, m_damp1, m_damp2, m_wet1, m_wet2;
};

}  // namespace qe::synth
