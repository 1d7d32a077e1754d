#include "tools/synth_sounds/effects.h"
#include "tools/synth_sounds/music.h"
#include "tools/synth_sounds/wav_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace qe::synth {
namespace {

constexpr double kMinus3Db = 0.70795;

std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::int16_t Read16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8));
}

struct EffectCase {
  const char* name;
  std::function<Sound()> render;
  double minSeconds, maxSeconds;
};

TEST(SynthEffects, LengthLevelAndCleanEdges) {
  const EffectCase cases[] = {
      {"shot", RenderShot, 0.05, 0.199},
      {"pass", RenderPass, 0.6, 1.0},
      {"fail", RenderFail, 0.45, 0.75},
      {"click", RenderClick, 0.01, 0.08},
  };
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Sound s = c.render();
    EXPECT_EQ(s.sampleRate, 44100);
    EXPECT_EQ(s.channels, 1);
    EXPECT_GE(s.Seconds(), c.minSeconds);
    EXPECT_LE(s.Seconds(), c.maxSeconds);
    for (float v : s.samples) ASSERT_TRUE(std::isfinite(v));
    EXPECT_NEAR(PeakAbs(s), kMinus3Db, 1e-3);
    EXPECT_GT(Rms(s), 0.03) << "too quiet to be the sound it should be";
    // Starts and ends at silence, so there is no click at either edge.
    EXPECT_LT(std::fabs(s.samples.front()), 0.01);
    EXPECT_LT(std::fabs(s.samples.back()), 0.01);
  }
}

TEST(SynthEffects, RenderingIsDeterministic) {
  EXPECT_EQ(EncodeWav16(RenderShot()), EncodeWav16(RenderShot()));
  EXPECT_EQ(EncodeWav16(RenderFail()), EncodeWav16(RenderFail()));
}

TEST(WavWriter, HeaderAndSamples) {
  Sound s;
  s.channels = 2;
  s.samples = {0.0f, 0.5f, -0.5f, 1.5f, -2.0f, 1.0f};
  const auto b = EncodeWav16(s);
  ASSERT_EQ(b.size(), 44u + 12u);
  EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
  EXPECT_EQ(Read32(b, 4), 36u + 12u);
  EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(Read16(b, 20), 1);          // PCM
  EXPECT_EQ(Read16(b, 22), 2);          // channels
  EXPECT_EQ(Read32(b, 24), 44100u);     // rate
  EXPECT_EQ(Read32(b, 28), 44100u * 4);  // bytes per second
  EXPECT_EQ(Read16(b, 32), 4);          // block align
  EXPECT_EQ(Read16(b, 34), 16);
  EXPECT_EQ(std::memcmp(b.data() + 36, "data", 4), 0);
  EXPECT_EQ(Read32(b, 40), 12u);
  const std::int16_t expected[] = {0, 16384, -16384, 32767, -32767, 32767};  // clamped, rounded
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Read16(b, 44 + 2 * i), expected[i]) << i;
}

TEST(SynthMusic, TracksLastBetweenFortyAndSixtySeconds) {
  for (const SongPlan& plan : {Music1Plan(), Music2Plan()}) {
    const double seconds = static_cast<double>(LoopFrames(plan)) / kSampleRate;
    EXPECT_GE(seconds, 40.0);
    EXPECT_LE(seconds, 60.0);
    // Every note falls inside the loop, so nothing is silently dropped or doubled.
    for (const LeadNote& n : plan.lead) EXPECT_LT(n.beat, plan.bars * 4.0);
    for (const ChordSpan& c : plan.chords) EXPECT_LE(c.beat + c.beats, plan.bars * 4.0);
  }
}

/// A short plan that keeps the real instruments (three bars: the drums enter in bar three).
SongPlan ShortPlan() {
  SongPlan p = Music1Plan();
  p.bars = 3;
  p.chords = {{0, 12, {53, 57, 60, 64}, 41}};
  p.lead.clear();
  p.lead.push_back({11.5, 0.5, 76});  // starts on the last half beat: its tail must wrap to the top
  return p;
}

TEST(SynthMusic, LoopsWithoutSeamAndTailsWrapToTheStart) {
  const SongPlan plan = ShortPlan();
  const Sound s = RenderSong(plan);
  ASSERT_EQ(s.channels, 2);
  ASSERT_EQ(s.Frames(), LoopFrames(plan));
  EXPECT_NEAR(PeakAbs(s), kMinus3Db, 1e-3);
  for (float v : s.samples) ASSERT_TRUE(std::isfinite(v));

  // The step from the last frame back to the first is no bigger than the steps around it
  // (the top of the loop holds real onsets, so compare with the neighbourhood, not the mean).
  const std::size_t n = s.Frames();
  for (int ch = 0; ch < 2; ++ch) {
    auto at = [&](std::size_t f) { return static_cast<double>(s.samples[2 * (f % n) + ch]); };
    double local = 0;
    for (std::size_t f = n - 256; f < n + 256; ++f)
      if (f != n - 1) local = std::max(local, std::fabs(at(f + 1) - at(f)));
    const double seam = std::fabs(at(0) - at(n - 1));
    EXPECT_LE(seam, 1.5 * local) << "channel " << ch;
    EXPECT_LT(seam, 0.05) << "channel " << ch;
  }

  // Without the chord the only sound at the top of the loop is the wrapped lead tail.
  SongPlan leadOnly = plan;
  leadOnly.chords.clear();
  leadOnly.drumLevel = 0;
  const Sound tail = RenderSong(leadOnly);
  double early = 0;
  for (std::size_t f = 0; f < 4410; ++f) early = std::max(early, static_cast<double>(std::fabs(tail.samples[2 * f])));
  EXPECT_GT(early, 0.1);
}

TEST(SynthMusic, RenderingIsDeterministic) {
  SongPlan p = ShortPlan();
  p.bars = 1;
  p.lead = {{1.0, 1.0, 72}};
  p.chords = {{0, 4, {53, 57}, 41}};
  EXPECT_EQ(RenderSong(p).samples, RenderSong(p).samples);
}

}  // namespace
}  // namespace qe::synth
