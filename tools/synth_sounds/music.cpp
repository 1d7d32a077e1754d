/*
 * Renders a song plan into a stereo loop whose end runs into its start without a seam. The
 * arrangement functions turn chords, lead notes and drum steps into frame positions, and the
 * instruments add their samples to a dry buffer and a reverb send that both wrap around.
 * RenderSong then runs the reverb and the final low-pass twice around the loop and sets the level.
 * All random draws come from one generator seeded by the plan, so adding, removing or reordering
 * draws changes whatever is rendered after them.
 */
#include "tools/synth_sounds/music.h"

#include "tools/synth_sounds/dsp.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace qe::synth {
namespace {

/// A stereo buffer indexed modulo its length: what falls off the end lands at the start.
class LoopBuffer {
 public:
  explicit LoopBuffer(std::size_t frames) : m_left(frames, 0.0f), m_right(frames, 0.0f) {}
  std::size_t Frames() const { return m_left.size(); }
  // The remainder of a negative number is negative in C++, hence the second step: frame -3 in a
  // loop of 10 becomes (-3 + 10) % 10 = 7. Negative frames do occur, when timing jitter pulls a
  // note at beat 0 forward. The buffer must not be empty.
  std::size_t Wrap(std::int64_t frame) const {
    const auto n = static_cast<std::int64_t>(m_left.size());
    return static_cast<std::size_t>(((frame % n) + n) % n);
  }
  // Adds to what is there, so notes overlap freely, even with their own tail when they outlast the
  // loop.
  void Add(std::int64_t frame, double left, double right) {
    const std::size_t i = Wrap(frame);
    m_left[i] += static_cast<float>(left);
    m_right[i] += static_cast<float>(right);
  }
  // Direct access without wrapping; the index must be below Frames().
  float& Left(std::size_t i) { return m_left[i]; }
  float& Right(std::size_t i) { return m_right[i]; }

 private:
  std::vector<float> m_left, m_right;
};

/// Dry signal plus a reverb send, written together by every instrument.
struct Mix {
  LoopBuffer dry;
  LoopBuffer send;
  explicit Mix(std::size_t frames) : dry(frames), send(frames) {}
  // The send is a scaled copy of the dry signal, so a larger sendAmount puts an instrument further
  // back in the room without lowering its direct sound.
  void Add(std::int64_t frame, double left, double right, double sendAmount) {
    dry.Add(frame, left, right);
    send.Add(frame, left * sendAmount, right * sendAmount);
  }
};

/// The song's clock: beats to frames.
struct Clock {
  // May be fractional; positions are computed from the beat each time and rounded once, so
  // rounding errors do not add up over the song.
  double framesPerBeat;
  std::int64_t Frame(double beat) const { return static_cast<std::int64_t>(std::llround(beat * framesPerBeat)); }
  std::int64_t Frames(double beats) const { return Frame(beats); }
  // At 80 beats per minute a beat lasts 0.75 s, so an 8-beat chord holds for 6 s.
  double Seconds(double beats) const { return beats * framesPerBeat / kSampleRate; }
};

// Clamps first, so callers may pass times before or after a ramp. The curve is flat at both ends,
// which avoids audible corners: 0.25 gives 0.156 and 0.5 gives 0.5.
double Smooth(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3.0 - 2.0 * x);
}

/// Held-note envelope: smooth attack, full sustain, smooth release after `hold` seconds.
double HeldEnvelope(double t, double attack, double hold, double release) {
  if (t < 0) return 0;
  const double a = attack > 0 ? Smooth(t / attack) : 1.0;
  if (t <= hold) return a;
  // The attack value stays in as a factor, so a note released before its attack has finished fades
  // from the level it had reached instead of jumping to full. The result is 0 once hold plus
  // release has passed, which is where the callers stop.
  return a * Smooth(1.0 - (t - hold) / release);
}

// ---- instruments ------------------------------------------------------------------

/// Warm pad: three detuned band-limited saws, spread left to right, through a slowly
/// breathing low-pass whose motion repeats exactly once per loop.
void Pad(Mix& mix, Rng& rng, std::int64_t start, double holdSeconds, int midi, double level) {
  constexpr double kAttack = 1.4, kRelease = 2.2;
  static constexpr double kDetuneCents[] = {-9.0, 0.0, 8.0};
  static constexpr double kPans[] = {-0.75, 0.05, 0.7};
  // Random start phases keep the three saws from beginning in step. This takes three draws per
  // note from the shared generator.
  SawOsc osc[3] = {SawOsc(rng.Uniform()), SawOsc(rng.Uniform()), SawOsc(rng.Uniform())};
  Svf filterL, filterR;
  const double hz = MidiToHz(midi);
  const auto frames = static_cast<std::int64_t>((holdSeconds + kRelease) * kSampleRate);
  const double loopFrames = static_cast<double>(mix.dry.Frames());
  double oscHz[3];
  // A cent is a 1200th of an octave: -9 cents multiplies the pitch by about 0.9948. The slow
  // beating between the three copies gives the pad its width.
  for (int k = 0; k < 3; ++k) oscHz[k] = hz * std::pow(2.0, kDetuneCents[k] / 1200.0);
  for (std::int64_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double env = HeldEnvelope(t, kAttack, holdSeconds, kRelease);
    double l = 0, r = 0;
    for (int k = 0; k < 3; ++k) {
      const double v = osc[k].Next(oscHz[k], kSampleRate);
      const PanGains g = Pan(kPans[k]);
      l += v * g.left;
      r += v * g.right;
    }
    if (i % 32 == 0) {  // the cutoff moves slowly; retuning every 32 frames is plenty
      // The phase comes from the wrapped loop position and not from the note's own time. Three
      // whole cycles fit into the loop, so the value matches on both sides of the seam and all
      // pads move together.
      const double lfo = std::sin(kTwoPi * 3.0 * static_cast<double>(mix.dry.Wrap(start + i)) / loopFrames);
      // Ranges from 450 Hz in silence at the lowest swing to 2250 Hz at full level, so the pad
      // brightens as it swells.
      const double cutoff = 800.0 + 1100.0 * env + 350.0 * lfo;
      filterL.Set(cutoff, 0.7, kSampleRate);
      filterR.Set(cutoff, 0.7, kSampleRate);
    }
    filterL.Process(l);
    filterR.Process(r);
    const double gain = level * env / 3.0;
    mix.Add(start + i, filterL.Low() * gain, filterR.Low() * gain, 0.55);
  }
}

/// Electric piano: two-operator FM (ratio 1) whose brightness fades as the note rings,
/// with a faint metallic tine at the start and a slow tremolo.
void Piano(Mix& mix, std::int64_t start, double holdSeconds, int midi, double level) {
  constexpr double kRelease = 0.35;
  const double hz = MidiToHz(midi);
  const auto frames = static_cast<std::int64_t>((holdSeconds + kRelease) * kSampleRate);
  // Places notes as on a keyboard: 60 sits in the centre and 88 fully right. Pan clamps notes
  // beyond that.
  const PanGains g = Pan((midi - 60) / 28.0);
  for (std::int64_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double w = kTwoPi * hz * t;
    // The modulation depth falls from 1.85 towards 0.25, which takes the bright overtones away
    // while the note still sounds.
    const double index = 1.6 * std::exp(-t / 0.35) + 0.25;
    const double body = std::sin(w + index * std::sin(w));
    const double tine = 0.05 * std::sin(7.0 * w) * std::exp(-t / 0.015);
    const double tremolo = 1.0 + 0.08 * std::sin(kTwoPi * 4.2 * t);
    // HeldEnvelope gets a zero attack because the first factor already supplies a 3 ms rise; it is
    // used here for the release alone.
    const double env = std::min(1.0, t / 0.003) * std::exp(-t / 1.5) * HeldEnvelope(t, 0, holdSeconds, kRelease);
    const double v = level * env * tremolo * (body + tine);
    mix.Add(start + i, v * g.left, v * g.right, 0.35);
  }
}

/// Round bass: sine with a touch of second and third harmonic, little release.
void Bass(Mix& mix, std::int64_t start, double holdSeconds, int midi, double level) {
  constexpr double kRelease = 0.15;
  const double hz = MidiToHz(midi);
  const auto frames = static_cast<std::int64_t>((holdSeconds + kRelease) * kSampleRate);
  for (std::int64_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double w = kTwoPi * hz * t;
    const double tone = std::sin(w) + 0.22 * std::sin(2.0 * w) + 0.06 * std::sin(3.0 * w);
    // The level sinks from full to 65 % while the note is held, so the start stands out without a
    // separate attack sound.
    const double env = HeldEnvelope(t, 0.012, holdSeconds, kRelease) * (0.65 + 0.35 * std::exp(-t / 0.35));
    const double v = level * env * tone;
    mix.Add(start + i, v, v, 0.05);
  }
}

/// Breathy lead: sine and a little triangle with delayed vibrato and a hint of breath noise.
void Flute(Mix& mix, Rng& rng, std::int64_t start, double holdSeconds, int midi, double level) {
  constexpr double kRelease = 0.3;
  const double hz = MidiToHz(midi);
  const auto frames = static_cast<std::int64_t>((holdSeconds + kRelease) * kSampleRate);
  const PanGains g = Pan(0.12);
  Svf breath;
  // The breath noise is centred an octave above the note and follows its pitch.
  breath.Set(hz * 2.0, 1.5, kSampleRate);
  double phase = 0;
  for (std::int64_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Smooth clamps, so there is no vibrato for the first 0.2 s and the full depth, about 8 cents,
    // from 0.6 s on.
    const double vibrato = 1.0 + 0.0045 * Smooth((t - 0.2) / 0.4) * std::sin(kTwoPi * 5.1 * t);
    // The phase is accumulated in cycles because the pitch varies; computing it as pitch times
    // time would make the wave jump. Keeping it within one cycle is what the triangle formula
    // below relies on, which gives 1 at phase 0 and -1 at 0.5.
    phase += hz * vibrato / kSampleRate;
    phase -= std::floor(phase);
    const double tri = 4.0 * std::fabs(phase - 0.5) - 1.0;
    breath.Process(rng.Bipolar());
    const double tone = std::sin(kTwoPi * phase) + 0.12 * std::sin(2.0 * kTwoPi * phase) + 0.18 * tri + 0.08 * breath.Band();
    const double v = level * HeldEnvelope(t, 0.05, holdSeconds, kRelease) * tone;
    mix.Add(start + i, v * g.left, v * g.right, 0.5);
  }
}

/// Kalimba: a plucked tine that rings and fades, with a short inharmonic knock.
void Kalimba(Mix& mix, std::int64_t start, double holdSeconds, int midi, double level) {
  // Short notes still ring for 1.2 s: a hold of 0.5 s gives max(1.1, 1.2). A hold of 1 s gives 1.6
  // s.
  const double ring = std::max(holdSeconds + 0.6, 1.2);
  const double hz = MidiToHz(midi);
  const auto frames = static_cast<std::int64_t>(ring * kSampleRate);
  const PanGains g = Pan(-0.15 + (midi - 74) / 40.0);
  for (std::int64_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double w = kTwoPi * hz * t;
    const double tone = std::sin(w) * std::exp(-t / 0.55) + 0.22 * std::sin(2.0 * w) * std::exp(-t / 0.18) +
                        0.07 * std::sin(5.43 * w) * std::exp(-t / 0.03);
    // The last 0.2 s fade to zero, so cutting the note at ring makes no click.
    const double env = std::min(1.0, t / 0.002) * Smooth((ring - t) / 0.2);
    const double v = level * env * tone;
    mix.Add(start + i, v * g.left, v * g.right, 0.45);
  }
}

// Bass drum: a sine that falls from 115 Hz towards 47 Hz, with a few milliseconds of muffled noise
// as the beater. It stays centred and almost dry.
void Kick(Mix& mix, Rng& rng, std::int64_t start, double level) {
  const auto frames = static_cast<std::int64_t>(0.4 * kSampleRate);
  OnePole knock;
  knock.Set(900.0, kSampleRate);
  double phase = 0;
  for (std::int64_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    phase += kTwoPi * (47.0 + 68.0 * std::exp(-t / 0.035)) / kSampleRate;
    const double body = std::sin(phase) * std::min(1.0, t / 0.002) * std::exp(-t / 0.16);
    const double click = 0.25 * knock.Lowpass(rng.Bipolar()) * std::exp(-t / 0.005);
    // By 0.35 s the body is weak but not silent; this fade brings it to zero at the last frame.
    const double v = level * (body + click) * Smooth((0.4 - t) / 0.05);
    mix.Add(start + i, v, v, 0.05);
  }
}

/// A soft, brushed snare: band-passed noise over a short low tone.
void Snare(Mix& mix, Rng& rng, std::int64_t start, double level) {
  const auto frames = static_cast<std::int64_t>(0.3 * kSampleRate);
  Svf band;
  band.Set(1700.0, 0.7, kSampleRate);
  for (std::int64_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    band.Process(rng.Bipolar());
    const double noise = band.Band() * std::min(1.0, t / 0.003) * std::exp(-t / 0.075);
    const double tone = 0.35 * std::sin(kTwoPi * 190.0 * t) * std::exp(-t / 0.04);
    const double v = level * (noise + tone) * Smooth((0.3 - t) / 0.05);
    const PanGains g = Pan(-0.08);
    mix.Add(start + i, v * g.left, v * g.right, 0.4);
  }
}

// Hi-hat: 70 ms of noise above about 7.5 kHz, slightly right of centre. The decay is short enough
// for sixteenth notes to stay separate.
void Hat(Mix& mix, Rng& rng, std::int64_t start, double level) {
  const auto frames = static_cast<std::int64_t>(0.07 * kSampleRate);
  Svf high;
  high.Set(7500.0, 0.8, kSampleRate);
  const PanGains g = Pan(0.3);
  for (std::int64_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    high.Process(rng.Bipolar());
    const double v = level * high.High() * std::min(1.0, t / 0.001) * std::exp(-t / 0.022) * Smooth((0.07 - t) / 0.02);
    mix.Add(start + i, v * g.left, v * g.right, 0.15);
  }
}

// ---- arrangement ------------------------------------------------------------------

void Drums(Mix& mix, Rng& rng, const SongPlan& plan, const Clock& clock) {
  // Steps are sixteenths; odd sixteenths are swung late for a relaxed feel.
  constexpr double kSwing = 0.07;
  // Every call draws a new offset of up to 0.006 beat, so a kick and a hat on the same step land
  // slightly apart. Bar 2, step 3 gives 8 + 0.75 + 0.07 = 8.82 beats before that offset.
  auto stepBeat = [&](int bar, int step) {
    return bar * 4.0 + step * 0.25 + ((step % 2) ? kSwing : 0.0) + 0.006 * rng.Bipolar();
  };
  const bool half = plan.groove == Groove::HalfTime;
  for (int bar = 2; bar < plan.bars; ++bar) {  // the loop opens with two bars without drums
    const double lvl = plan.drumLevel;
    for (int step = 0; step < 16; ++step) {
      const bool kick = half ? (step == 0 || step == 11) : (step == 0 || step == 7 || step == 10);
      // Four steps make a beat, so the half-time snare falls on beat three of the bar and the
      // steady one on beats two and four.
      const bool snare = half ? step == 8 : (step == 4 || step == 12);
      const bool fill = bar == plan.bars - 1 && step >= 12;  // a light run back into the top
      // Hats play on the even steps, the eighths. The fill adds the odd steps 13 and 15 in the
      // last bar.
      const bool hat = (step % 2 == 0) || fill || (!half && step == 15);
      if (kick) Kick(mix, rng, clock.Frame(stepBeat(bar, step)), lvl * (step == 0 ? 0.4 : 0.3));
      if (snare) Snare(mix, rng, clock.Frame(stepBeat(bar, step)), lvl * 0.32);
      if (hat) {
        const double accent = (step % 4 == 0) ? 1.0 : 0.65;
        Hat(mix, rng, clock.Frame(stepBeat(bar, step)), lvl * 0.16 * accent * (0.85 + 0.15 * rng.Uniform()));
      }
    }
  }
}

void Harmony(Mix& mix, Rng& rng, const SongPlan& plan, const Clock& clock) {
  for (const ChordSpan& chord : plan.chords) {
    const std::int64_t start = clock.Frame(chord.beat);
    // Each pad is held for the full chord, and its 2.2 s release overlaps the slow attack of the
    // next one. The last chord's release wraps to the start of the loop and blends into the first
    // chord in the same way.
    for (int note : chord.notes) Pad(mix, rng, start, clock.Seconds(chord.beats), note, 0.10 * plan.padLevel);
    // Piano hits on the plan's rhythm in every bar of the chord, notes slightly rolled.
    for (double barBeat = 0; barBeat < chord.beats; barBeat += 4) {
      for (double hit : plan.pianoRhythm) {
        // A negative entry marks an unused slot of the rhythm. Hits at or past the end of the
        // chord are dropped, so they never sound over the next one.
        if (hit < 0 || barBeat + hit >= chord.beats) continue;
        const double hold = hit == 0 ? 1.9 : 1.2;
        // Drawn once per hit, outside the note loop, so the notes of a chord share one loudness.
        const double velocity = (hit == 0 ? 1.0 : 0.7) * (0.9 + 0.1 * rng.Uniform());
        for (std::size_t k = 0; k < chord.notes.size(); ++k) {
          // Each higher index starts 12 ms later; the fourth note of a chord follows the first by
          // 36 ms.
          const double roll = 0.012 * static_cast<double>(k);
          Piano(mix, clock.Frame(chord.beat + barBeat + hit) + static_cast<std::int64_t>(roll * kSampleRate),
                clock.Seconds(hold), chord.notes[k] + plan.pianoTranspose, 0.06 * plan.pianoLevel * velocity);
        }
      }
      // Bass: root on one, again on the "and" of three.
      Bass(mix, clock.Frame(chord.beat + barBeat), clock.Seconds(2.3), chord.bass, 0.14);
      // An 8-beat chord gets this note at beats 2.5 and 6.5. A chord of 2 beats would have only
      // the root at its start.
      if (barBeat + 2.5 < chord.beats)
        Bass(mix, clock.Frame(chord.beat + barBeat + 2.5), clock.Seconds(1.3), chord.bass, 0.11);
    }
  }
}

void Lead(Mix& mix, Rng& rng, const SongPlan& plan, const Clock& clock) {
  for (const LeadNote& note : plan.lead) {
    // The jitter is at most 0.004 beat, 3 ms at 80 beats per minute. At beat 0 it can give a
    // negative frame, which the loop buffer wraps to its end.
    const std::int64_t start = clock.Frame(note.beat + 0.004 * rng.Bipolar());
    // Holding 92 % of the written length starts the release just before the next note. A beat at
    // 80 per minute holds for 0.69 s.
    const double hold = clock.Seconds(note.beats) * 0.92;
    const double level = 0.16 * plan.leadLevel * note.velocity;
    if (plan.leadVoice == LeadVoice::Flute)
      Flute(mix, rng, start, hold, note.midi, level);
    else
      Kalimba(mix, start, hold, note.midi, level * 1.1);
  }
}

/// Runs a stateful per-frame process over the loop twice and keeps the second pass,
/// so the state at the seam is the state the loop itself leads into.
template <typename Process>
void Circular(std::size_t frames, Process&& process) {
  // The first pass only fills the filter and delay state with the end of the loop. The process is
  // told to store its output in the second pass, whose first frame then hears the tail of the last
  // one.
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < frames; ++i) process(i, pass == 1);
}

}  // namespace

// Sixteen bars at 80 beats per minute last 48 s, or 2116800 frames at 44100 Hz. The result is
// rounded to a whole frame, and bpm must not be zero.
std::size_t LoopFrames(const SongPlan& plan) {
  return static_cast<std::size_t>(std::llround(plan.bars * 4.0 * 60.0 / plan.bpm * kSampleRate));
}

Sound RenderSong(const SongPlan& plan) {
  const std::size_t frames = LoopFrames(plan);
  const Clock clock{60.0 / plan.bpm * kSampleRate};
  Mix mix(frames);
  Rng rng(plan.seed);
  // The three parts share rng, so their order is part of the sound: an extra draw in the harmony
  // changes the breath noise and timing of the lead and drums.
  Harmony(mix, rng, plan, clock);
  Lead(mix, rng, plan, clock);
  Drums(mix, rng, plan, clock);

  // Reverb of the send bus, computed around the loop.
  LoopBuffer wet(frames);
  // With width 1 the reverb keeps its two sides apart, since its cross-mix gain becomes (1 - 1) /
  // 2 = 0.
  Reverb reverb(0.86, 0.45, 1.0);
  // The reverb output goes to its own buffer, so the send is unchanged when the second pass reads
  // it again.
  Circular(frames, [&](std::size_t i, bool keep) {
    float l = 0, r = 0;
    reverb.Process(mix.send.Left(i), mix.send.Right(i), l, r);
    if (keep) {
      wet.Left(i) = l;
      wet.Right(i) = r;
    }
  });

  // Warm top end: two gentle low-passes, also around the loop.
  Sound out;
  out.channels = 2;
  out.samples.assign(frames * 2, 0.0f);
  // Two filters in series per channel: 0 and 1 for the left, 2 and 3 for the right. Sharing one
  // would mix the channels' states.
  OnePole lp[4];
  for (auto& p : lp) p.Set(12000.0, kSampleRate);
  constexpr double kWet = 1.1;
  Circular(frames, [&](std::size_t i, bool keep) {
    const double l = lp[1].Lowpass(lp[0].Lowpass(mix.dry.Left(i) + kWet * wet.Left(i)));
    const double r = lp[3].Lowpass(lp[2].Lowpass(mix.dry.Right(i) + kWet * wet.Right(i)));
    if (keep) {
      out.samples[2 * i] = static_cast<float>(l);
      out.samples[2 * i + 1] = static_cast<float>(r);
    }
  });

  // Round off the few loudest peaks, then set the final level.
  NormalizePeak(out, 0.0);
  constexpr double kDrive = 1.4;
  // Dividing by tanh(1.4), about 0.885, maps a full-scale sample back to 1. A sample of 0.5
  // becomes about 0.68, so quiet parts gain more than the peaks. The curve depends on the level
  // going in, which is why the peak is normalized before it as well as after.
  const double norm = std::tanh(kDrive);
  for (float& s : out.samples) s = static_cast<float>(std::tanh(kDrive * s) / norm);
  NormalizePeak(out, -3.0);
  return out;
}

// Sixteen bars at 80 beats per minute with a flute lead and a steady beat. All positions below are
// beats from the start of the loop, which has 64.
SongPlan Music1Plan() {
  SongPlan p;
  p.bpm = 80;
  p.bars = 16;
  p.seed = 0x4D55'5331;
  p.leadVoice = LeadVoice::Flute;
  p.groove = Groove::Steady;
  p.padLevel = 1.0;
  p.pianoLevel = 0.75;
  p.leadLevel = 0.9;
  p.drumLevel = 0.9;
  // Fmaj7 | Em7 | Dm7 | Cmaj7, two bars each, twice.
  const std::vector<ChordSpan> cycle = {
      {0, 8, {53, 57, 60, 64}, 41}, {8, 8, {52, 55, 59, 62}, 40}, {16, 8, {50, 53, 57, 60}, 38}, {24, 8, {48, 52, 55, 59}, 36}};
  for (int rep = 0; rep < 2; ++rep)
    for (ChordSpan c : cycle) {
      // The loop variable is a copy, so the shift leaves cycle intact for the next round. The
      // second round starts at beat 32, and its last chord covers 56 to 64, exactly the end of the
      // loop.
      c.beat += rep * 32;
      p.chords.push_back(c);
    }
  // Each note gives its beat, its length in beats and its MIDI number, with the velocity as an
  // optional fourth value.
  p.lead = {
      // First phrase: a question that settles on G.
      {1.0, 1.0, 76}, {2.0, 0.5, 79}, {2.5, 1.5, 81},
      {4.5, 0.5, 79}, {5.0, 1.0, 76}, {6.0, 2.0, 72},
      {9.0, 1.0, 71}, {10.0, 0.5, 74}, {10.5, 1.5, 76},
      {12.5, 0.5, 74}, {13.0, 1.0, 71}, {14.0, 2.0, 67},
      {17.0, 1.0, 69}, {18.0, 0.5, 72}, {18.5, 1.5, 74},
      {20.5, 0.5, 77}, {21.0, 1.0, 76}, {22.0, 1.0, 74}, {23.0, 1.0, 72},
      {25.0, 1.5, 76}, {26.5, 0.5, 74}, {27.0, 1.0, 72},
      {28.0, 3.0, 67, 0.7f},
      // Second phrase: higher, and home to C.
      {33.0, 1.0, 81}, {34.0, 0.5, 79}, {34.5, 1.5, 76},
      {36.5, 0.5, 77}, {37.0, 0.5, 76}, {37.5, 2.5, 72},
      {41.0, 1.0, 79}, {42.0, 0.5, 76}, {42.5, 1.5, 74},
      {44.5, 0.5, 76}, {45.0, 1.0, 74}, {46.0, 2.0, 71},
      {49.0, 1.0, 72}, {50.0, 0.5, 74}, {50.5, 1.5, 77},
      {52.5, 0.5, 81}, {53.0, 1.0, 79}, {54.0, 0.5, 77}, {54.5, 1.5, 76},
      {57.0, 1.0, 76}, {58.0, 1.0, 74}, {59.0, 1.0, 74},
      {60.0, 3.0, 72, 0.7f},
  };
  return p;
}

// Sixteen bars at 90 beats per minute, about 42.7 s, with a kalimba lead over half-time drums. The
// pads are turned down and the piano up, so plucked sounds carry the piece.
SongPlan Music2Plan() {
  SongPlan p;
  p.bpm = 90;
  p.bars = 16;
  p.seed = 0x4D55'5332;
  p.leadVoice = LeadVoice::Kalimba;
  p.groove = Groove::HalfTime;
  p.padLevel = 0.55;
  p.pianoLevel = 1.3;
  p.leadLevel = 1.0;
  p.drumLevel = 0.85;
  p.pianoRhythm[0] = 0;
  p.pianoRhythm[1] = 1.5;
  p.pianoRhythm[2] = 3.0;
  // Harmony skips negative hits, so each bar has three piano hits: on the first beat, at 1.5 and
  // at 3.
  p.pianoRhythm[3] = -1;
  // Bm7 | Gmaj7 | Em7 | F#m7, two bars each, twice.
  const std::vector<ChordSpan> cycle = {
      {0, 8, {59, 62, 66, 69}, 47}, {8, 8, {55, 59, 62, 66}, 43}, {16, 8, {55, 59, 62, 64}, 40}, {24, 8, {54, 57, 61, 64}, 42}};
  for (int rep = 0; rep < 2; ++rep)
    for (ChordSpan c : cycle) {
      c.beat += rep * 32;
      p.chords.push_back(c);
    }
  p.pianoTranspose = 0;  // the piano stays low, under the kalimba
  // The first note sits on beat 0, so its jitter may place its opening frames at the end of the
  // loop. The last note ends at beat 63, but its ring carries on across the seam.
  p.lead = {
      {0.0, 0.5, 78}, {0.5, 0.5, 74}, {1.5, 0.5, 71}, {2.0, 0.5, 78}, {2.5, 0.5, 76}, {3.0, 1.0, 74},
      {4.0, 1.0, 71}, {5.5, 0.5, 74}, {6.0, 2.0, 76},
      {8.0, 0.5, 74}, {8.5, 0.5, 71}, {9.5, 0.5, 67}, {10.0, 0.5, 74}, {10.5, 0.5, 78}, {11.0, 1.0, 76},
      {12.0, 1.0, 74}, {13.5, 0.5, 71}, {14.0, 2.0, 74},
      {16.0, 0.5, 76}, {16.5, 0.5, 79}, {17.5, 0.5, 83}, {18.0, 0.5, 81}, {18.5, 0.5, 79}, {19.0, 1.0, 76},
      {20.0, 1.0, 74}, {21.5, 0.5, 76}, {22.0, 2.0, 71},
      {24.0, 0.5, 73}, {24.5, 0.5, 76}, {25.5, 0.5, 78}, {26.0, 0.5, 81}, {26.5, 0.5, 78}, {27.0, 1.0, 76},
      {28.0, 1.5, 73}, {30.0, 0.5, 76}, {30.5, 1.5, 78, 0.7f},
      {32.0, 0.5, 83}, {32.5, 0.5, 81}, {33.0, 1.0, 78}, {34.0, 0.5, 74}, {34.5, 0.5, 76}, {35.0, 1.0, 78},
      {36.0, 1.0, 81}, {37.5, 0.5, 78}, {38.0, 2.0, 76},
      {40.0, 0.5, 74}, {40.5, 0.5, 78}, {41.0, 1.0, 81}, {42.0, 0.5, 79}, {42.5, 0.5, 78}, {43.0, 1.0, 74},
      {44.0, 1.0, 71}, {45.5, 0.5, 74}, {46.0, 2.0, 78},
      {48.0, 0.5, 79}, {48.5, 0.5, 78}, {49.0, 1.0, 76}, {50.0, 0.5, 71}, {50.5, 0.5, 74}, {51.0, 1.0, 76},
      {52.0, 1.0, 79}, {53.5, 0.5, 78}, {54.0, 2.0, 76},
      {56.0, 0.5, 78}, {56.5, 0.5, 76}, {57.0, 1.0, 73}, {58.0, 0.5, 69}, {58.5, 0.5, 73}, {59.0, 1.0, 76},
      {60.0, 2.0, 78}, {62.0, 1.0, 76, 0.7f},
  };
  return p;
}

}  // namespace qe::synth
