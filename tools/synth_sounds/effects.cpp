#include "tools/synth_sounds/effects.h"

#include "tools/synth_sounds/dsp.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace qe::synth {
namespace {
constexpr double kPeakDb = -3.0;

Sound MakeMono(double seconds) {
  Sound s;
  s.channels = 1;
  s.samples.assign(static_cast<std::size_t>(std::lround(seconds * kSampleRate)), 0.0f);
  return s;
}

/// Attack ramp times exponential decay: the basic percussive envelope.
double Percussive(double t, double attack, double decay) {
  if (t < 0) return 0;
  const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  return rise * std::exp(-t / decay);
}

void Finish(Sound& s, double fadeOut) {
  FadeEdges(s, 0.001, fadeOut);
  NormalizePeak(s, kPeakDb);
}
}  // namespace

Sound RenderShot() {
  Sound s = MakeMono(0.16);
  Rng rng(0x5407);
  Svf band;
  double phase = 0;
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Pop: a sine that drops quickly from about 1 kHz to 330 Hz.
    const double hz = 330.0 + 650.0 * std::exp(-t / 0.016);
    phase += kTwoPi * hz / kSampleRate;
    const double pop = std::sin(phase) * Percussive(t, 0.0015, 0.032);
    // Whoosh: noise through a band that sweeps upward as the dot leaves.
    band.Set(700.0 + 2600.0 * std::min(1.0, t / 0.12), 1.4, kSampleRate);
    band.Process(rng.Bipolar());
    const double whoosh = band.Band() * Percussive(t, 0.012, 0.045);
    s.samples[i] = static_cast<float>(0.8 * pop + 0.55 * whoosh);
  }
  Finish(s, 0.03);
  return s;
}

Sound RenderPass() {
  Sound s = MakeMono(0.8);
  // C major arpeggio up to the octave; the last note rings longest.
  struct Tone {
    double start;
    double midi;
    double decay;
    double level;
  };
  static constexpr Tone kTones[] = {
      {0.00, 72, 0.22, 0.7}, {0.07, 76, 0.22, 0.7}, {0.14, 79, 0.25, 0.75}, {0.21, 84, 0.36, 0.9}};
  for (const Tone& tone : kTones) {
    const double hz = MidiToHz(tone.midi);
    for (std::size_t i = static_cast<std::size_t>(tone.start * kSampleRate); i < s.samples.size(); ++i) {
      const double t = static_cast<double>(i) / kSampleRate - tone.start;
      const double w = kTwoPi * hz * t;
      // Bell-like: fundamental, a quicker octave and a faint slightly sharp twelfth.
      const double v = std::sin(w) * Percussive(t, 0.003, tone.decay) +
                       0.30 * std::sin(2.0 * w) * Percussive(t, 0.002, tone.decay * 0.5) +
                       0.08 * std::sin(3.003 * w) * Percussive(t, 0.002, tone.decay * 0.3);
      s.samples[i] += static_cast<float>(tone.level * v);
    }
  }
  // A soft 95 ms echo gives the chime some air without a long tail.
  const auto delay = static_cast<std::size_t>(0.095 * kSampleRate);
  for (std::size_t i = delay; i < s.samples.size(); ++i) s.samples[i] += 0.25f * s.samples[i - delay];
  Finish(s, 0.08);
  return s;
}

Sound RenderFail() {
  Sound s = MakeMono(0.6);
  Rng rng(0xFA11);
  OnePole noiseTone, toneLp;
  noiseTone.Set(350.0, kSampleRate);
  toneLp.Set(1400.0, kSampleRate);
  double thudPhase = 0, tonePhase = 0;
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Thud: a low sine sinking from 100 Hz to 50 Hz with a muffled noise knock.
    thudPhase += kTwoPi * (50.0 + 50.0 * std::exp(-t / 0.05)) / kSampleRate;
    const double thud = std::sin(thudPhase) * Percussive(t, 0.002, 0.09) +
                        0.5 * noiseTone.Lowpass(rng.Bipolar()) * Percussive(t, 0.001, 0.03);
    // Falling tone: G4 down an octave with a light vibrato, rounded by a low-pass.
    const double tt = t - 0.04;
    double tone = 0;
    if (tt >= 0) {
      const double glide = std::min(1.0, tt / 0.5);
      const double hz = 392.0 * std::pow(0.5, glide) * (1.0 + 0.004 * std::sin(kTwoPi * 5.0 * tt));
      tonePhase += kTwoPi * hz / kSampleRate;
      tone = (std::sin(tonePhase) + 0.22 * std::sin(2.0 * tonePhase)) * Percussive(tt, 0.02, 0.28);
    }
    s.samples[i] = static_cast<float>(0.9 * thud + 0.55 * toneLp.Lowpass(tone));
  }
  Finish(s, 0.06);
  return s;
}

Sound RenderClick() {
  Sound s = MakeMono(0.04);
  Rng rng(0xC11C);
  Svf high;
  high.Set(4000.0, 0.7, kSampleRate);
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    high.Process(rng.Bipolar());
    const double v = std::sin(kTwoPi * 1900.0 * t) * Percussive(t, 0.0005, 0.004) +
                     0.6 * std::sin(kTwoPi * 720.0 * t) * Percussive(t, 0.0008, 0.007) +
                     0.25 * high.High() * Percussive(t, 0.0002, 0.0015);
    s.samples[i] = static_cast<float>(v);
  }
  Finish(s, 0.01);
  return s;
}

}  // namespace qe::synth
