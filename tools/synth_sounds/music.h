#pragma once
// The background music: calm loops of pads, electric piano, bass, a simple lead and soft
// drums. Rendered into a circular buffer so every tail wraps to the start and the track
// loops without a seam.
#include "tools/synth_sounds/sound.h"

#include <cstdint>
#include <vector>

namespace qe::synth {

/// One chord held from `beat` for `beats`: the voicing and the bass root (MIDI numbers).
struct ChordSpan {
  double beat;
  double beats;
  std::vector<int> notes;
  int bass;
};

/// One lead note.
struct LeadNote {
  double beat;
  double beats;
  int midi;
  float velocity = 0.8f;
};

enum class LeadVoice { Flute, Kalimba };
enum class Groove { Steady, HalfTime };

/// Everything that makes a track; RenderSong turns it into stereo audio.
struct SongPlan {
  double bpm = 80;
  int bars = 16;  ///< of four beats
  std::uint64_t seed = 1;
  std::vector<ChordSpan> chords;
  std::vector<LeadNote> lead;
  LeadVoice leadVoice = LeadVoice::Flute;
  Groove groove = Groove::Steady;
  double padLevel = 1.0;
  double pianoLevel = 1.0;
  double leadLevel = 1.0;
  double drumLevel = 1.0;
  double pianoRhythm[4] = {0, 2.5, -1, -1};  ///< chord hits within a bar, in beats (-1: none)
  int pianoTranspose = 12;                   ///< semitones from the pad voicing to the piano's
};

/// The number of frames of a plan's loop.
std::size_t LoopFrames(const SongPlan& plan);

/// Stereo, 44.1 kHz, peak at -3 dBFS, exactly LoopFrames(plan) frames long.
Sound RenderSong(const SongPlan& plan);

/// Track 1: 80 BPM, Fmaj7-Em7-Dm7-Cmaj7, pad-led with a breathy lead; 48 s.
SongPlan Music1Plan();
/// Track 2: 90 BPM, Bm7-Gmaj7-Em7-F#m7, piano-led with a kalimba and half-time drums; 42.7 s.
SongPlan Music2Plan();

}  // namespace qe::synth
