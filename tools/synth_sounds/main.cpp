// synth-sounds: renders the game's sound effects and music loops as 16-bit WAV files.
//   synth-sounds [--out DIR] [NAME...]     NAME: shot pass fail click music1 music2
#include "tools/synth_sounds/effects.h"
#include "tools/synth_sounds/music.h"
#include "tools/synth_sounds/wav_writer.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {
// The name serves both as the command-line argument and as the file name before ".wav".
struct Entry {
  const char* name;
  std::function<qe::synth::Sound()> render;
};

const std::vector<Entry>& Entries() {
  // The one table behind the usage text, the name check and the rendering, so a new sound needs
  // just a new row. Its order is the order in which files are written.
  static const std::vector<Entry> entries = {
      {"shot", qe::synth::RenderShot},
      {"pass", qe::synth::RenderPass},
      {"fail", qe::synth::RenderFail},
      {"click", qe::synth::RenderClick},
      {"music1", [] { return qe::synth::RenderSong(qe::synth::Music1Plan()); }},
      {"music2", [] { return qe::synth::RenderSong(qe::synth::Music2Plan()); }},
  };
  return entries;
}

int Usage() {
  std::fprintf(stderr, "usage: synth-sounds [--out DIR] [NAME...]\nnames:");
  for (const Entry& e : Entries()) std::fprintf(stderr, " %s", e.name);
  std::fprintf(stderr, "\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  std::string outDir = ".";
  std::vector<std::string> wanted;
  for (int i = 1; i < argc; ++i) {
    // An --out without a directory after it falls to the next branch, where the leading '-' leads
    // to the usage text.
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      outDir = argv[++i];
    } else if (std::strcmp(argv[i], "--help") == 0 || argv[i][0] == '-') {
      return Usage();
    } else {
      wanted.emplace_back(argv[i]);
    }
  }
  // All names are checked before anything is rendered, so a typo in the last name leaves no files
  // behind.
  for (const std::string& name : wanted) {
    bool known = false;
    for (const Entry& e : Entries()) known = known || name == e.name;
    if (!known) {
      std::fprintf(stderr, "synth-sounds: unknown sound '%s'\n", name.c_str());
      return Usage();
    }
  }
  int failures = 0;
  // Looping over the table and not over the request renders a name given twice only once. An empty
  // request selects every entry.
  for (const Entry& e : Entries()) {
    if (!wanted.empty()) {
      bool pick = false;
      for (const std::string& name : wanted) pick = pick || name == e.name;
      if (!pick) continue;
    }
    const qe::synth::Sound sound = e.render();
    const std::string path = outDir + "/" + e.name + ".wav";
    // A failed write does not stop the remaining sounds; it only turns the exit status to 1.
    if (!qe::synth::WriteWav16(path, sound)) {
      std::fprintf(stderr, "synth-sounds: cannot write %s\n", path.c_str());
      ++failures;
      continue;
    }
    // Amplitude to decibels relative to full scale: a peak of 0.5 prints as about -6.02.
    const double peakDb = 20.0 * std::log10(qe::synth::PeakAbs(sound));
    const double rmsDb = 20.0 * std::log10(qe::synth::Rms(sound));
    std::printf("%-8s %7.3f s  %d ch  peak %6.2f dBFS  rms %6.2f dBFS  -> %s\n", e.name, sound.Seconds(),
                sound.channels, peakDb, rmsDb, path.c_str());
  }
  return failures ? 1 : 0;
}
