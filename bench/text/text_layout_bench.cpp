// Laying out text in a box: one unbroken word of growing length (broken between letters
// where it must) and ordinary sentences. The time per character stays flat as the word
// grows when the layout is linear in it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"

namespace {

const qe::FontLibrary& Fonts() {
  static const qe::FontLibrary fonts(qe::FontLibrary::DefaultFolder());
  return fonts;
}

qe::TextStyle Box() {
  qe::TextStyle style;
  style.pixelSize = 32;
  style.language = "en";
  style.wrapWidth = 600;
  return style;
}

void BM_LongWord(benchmark::State& state) {
  const std::string word(static_cast<std::size_t>(state.range(0)), 'a');
  const qe::TextStyle style = Box();
  std::size_t lines = 0;
  for (auto _ : state) {
    const qe::TextLayout layout = qe::LayoutText(Fonts(), word, style);
    lines = layout.lines.size();
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LongWord)->Arg(1000)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_Sentences(benchmark::State& state) {
  std::string text;
  while (text.size() < static_cast<std::size_t>(state.range(0))) text += "Tap to shoot both dots at once. ";
  const qe::TextStyle style = Box();
  for (auto _ : state) benchmark::DoNotOptimize(qe::LayoutText(Fonts(), text, style).lines.size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Sentences)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
