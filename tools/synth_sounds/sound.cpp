/*
 * Measures and adjusts a rendered sound in place. Level readings and gain treat the interleaved
 * samples as one flat list, so channels share one peak and keep their balance, while the fades go
 * frame by frame.
 */
#include "tools/synth_sounds/sound.h"

#include <algorithm>
#include <cmath>

namespace qe::synth {

double PeakAbs(const Sound& sound) {
  double peak = 0;
  for (float s : sound.samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
  return peak;
}

double Rms(const Sound& sound) {
  if (sound.samples.empty()) return 0;
  double sum = 0;
  for (float s : sound.samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(sound.samples.size()));
}

void NormalizePeak(Sound& sound, double dbfs) {
  const double peak = PeakAbs(sound);
  if (peak <= 0) return;
  // For -3 dBFS the target is 10^(-3/20), about 0.708, so a peak of 0.5 gives a gain near 1.416.
  const double gain = std::pow(10.0, dbfs / 20.0) / peak;
  for (float& s : sound.samples) s = static_cast<float>(s * gain);
}

void FadeEdges(Sound& sound, double inSeconds, double outSeconds) {
  const std::size_t frames = sound.Frames();
  const auto ch = static_cast<std::size_t>(sound.channels);
  // Capping both lengths at the frame count keeps the loops in range. When the fades overlap in a
  // short sound, the shared frames are scaled by both.
  const auto fadeIn = std::min(frames, static_cast<std::size_t>(inSeconds * sound.sampleRate));
  const auto fadeOut = std::min(frames, static_cast<std::size_t>(outSeconds * sound.sampleRate));
  for (std::size_t f = 0; f < fadeIn; ++f) {
    const double g = static_cast<double>(f) / static_cast<double>(fadeIn);
    for (std::size_t c = 0; c < ch; ++c) sound.samples[f * ch + c] = static_cast<float>(sound.samples[f * ch + c] * g);
  }
  for (std::size_t i = 0; i < fadeOut; ++i) {
    const std::size_t f = frames - 1 - i;  // the last frame ends at exactly zero
    const double g = static_cast<double>(i) / static_cast<double>(fadeOut);
    for (std::size_t c = 0; c < ch; ++c) sound.samples[f * ch + c] = static_cast<float>(sound.samples[f * ch + c] * g);
  }
}

}  // namespace qe::synth
