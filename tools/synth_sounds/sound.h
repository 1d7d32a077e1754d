#pragma once
// A rendered sound: interleaved float samples in [-1, 1].
#include <cstddef>
#include <vector>

namespace qe::synth {

inline constexpr int kSampleRate = 44100;

struct Sound {
  int channels = 1;
  int sampleRate = kSampleRate;
  std::vector<float> samples;  ///< interleaved, channels per frame

  std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  double Seconds() const { return static_cast<double>(Frames()) / sampleRate; }
};

/// Largest absolute sample value.
double PeakAbs(const Sound& sound);
/// Root mean square over all samples.
double Rms(const Sound& sound);
/// Scales the sound so that its peak sits at `dbfs` (e.g. -3). A silent sound stays silent.
void NormalizePeak(Sound& sound, double dbfs);
/// Linear fades at both ends so playback starts and stops without a click.
void FadeEdges(Sound& sound, double inSeconds, double outSeconds);

}  // namespace qe::synth
