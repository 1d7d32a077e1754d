/*
 * Turns finished pacing runs into a PNG line chart drawn in memory by the software renderer. One
 * pass over all timelines finds the largest minute and ad count, which fix the scale shared by
 * every run. Grid, axes and titles go down first, then each run's stepped line with its legend
 * row, so later runs paint over earlier ones. Heights count upwards from the bottom edge.
 */
#include "tools/ad_pacing/pacing_plot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/render/png_writer.h"
#include "engine/render/software_renderer.h"
#include "engine/text/default_text.h"

namespace ad_pacing {

namespace {

constexpr qe::RColor kInk{0.15f, 0.16f, 0.2f, 1};
constexpr qe::RColor kGrid{0.9f, 0.9f, 0.92f, 1};
constexpr qe::RColor kLines[] = {{0.29f, 0.5f, 0.75f, 1}, {0.85f, 0.33f, 0.31f, 1}, {0.23f, 0.65f, 0.36f, 1},
                                 {0.56f, 0.27f, 0.68f, 1}, {0.95f, 0.6f, 0.2f, 1}};

enum class Align { Left, Center, Right };

// `x` is the text's left edge, centre or right edge depending on `align`; `y` is its vertical
// middle. The corner is rounded to whole pixels.
void Label(qe::Renderer& r, const std::string& s, float x, float y, int px, qe::RColor c, Align align = Align::Left) {
  qe::TextStyle style;
  style.pixelSize = px;
  auto img = qe::DefaultTextRenderer().Render(s, style);
  // Text that renders to nothing is skipped without an error.
  if (!img || img->Empty()) return;
  float left = x;
  if (align == Align::Center) left = x - img->width / 2.f;
  if (align == Align::Right) left = x - img->width;
  r.DrawTextRun(*img, {std::round(left), std::round(y - img->height / 2.f)}, c);
}

/// A step for axis ticks that gives about `count` ticks over `span`.
double NiceStep(double span, int count) {
  // Both arguments must be positive, or the logarithm below has no finite value. A span of 47 with
  // count 10 gives raw 4.7, p 1 and step 5; a span of 1 with count 8 gives 0.125, 0.1 and 0.2.
  const double raw = span / count;
  const double p = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * p) return m * p;
  // Reached only if rounding leaves `raw` just above 10 * p.
  return 10 * p;
}

}  // namespace

bool WritePacingPlot(const std::vector<PacingResult>& runs, const std::string& path, int width, int height) {
  // The margins take 150 px across and 170 px down, so the 200 px minimum leaves a plot area of at
  // least 50 x 30.
  if (runs.empty() || width < 200 || height < 200) return false;
  // Starting at 1 keeps the divisions in X and Y and the tick steps valid when timelines are empty
  // or hold no ads.
  double maxMinutes = 1, maxAds = 1;
  for (const PacingResult& r : runs)
    for (const PacingSample& s : r.timeline) {
      maxMinutes = std::max(maxMinutes, s.minutes);
      maxAds = std::max(maxAds, static_cast<double>(s.interstitials));
    }
  qe::SoftwareRenderer r(width, height);
  r.BeginFrame({1, 1, 1, 1});
  const float left = 110, right = 40, bottom = 90, top = 80;
  const float pw = width - left - right, ph = height - top - bottom;
  auto X = [&](double m) { return left + static_cast<float>(m / maxMinutes) * pw; };
  auto Y = [&](double a) { return bottom + static_cast<float>(a / maxAds) * ph; };

  const double xs = NiceStep(maxMinutes, 10), ys = NiceStep(maxAds, 8);
  // The small tolerance keeps the last tick when repeated addition drifts slightly past the
  // maximum.
  for (double m = 0; m <= maxMinutes + 1e-9; m += xs) {
    r.FillRect({X(m), bottom, 1, ph}, kGrid);
    Label(r, fmt::format("{:g}", m), X(m), bottom - 24, 20, kInk, Align::Center);
  }
  for (double a = 0; a <= maxAds + 1e-9; a += ys) {
    r.FillRect({left, Y(a), pw, 1}, kGrid);
    Label(r, fmt::format("{:g}", a), left - 14, Y(a), 20, kInk, Align::Right);
  }
  r.FillRect({left, bottom, pw, 2}, kInk);
  r.FillRect({left, bottom, 2, ph}, kInk);
  Label(r, "minutes of play (ads included)", left + pw / 2, 30, 22, kInk, Align::Center);
  Label(r, "interstitials", 20, height - top + 30, 22, kInk);
  Label(r, "Interstitials a player meets", left + pw / 2, height - 30.f, 28, kInk, Align::Center);

  for (std::size_t i = 0; i < runs.size(); ++i) {
    const PacingResult& run = runs[i];
    // Colours repeat from the sixth run on.
    const qe::RColor c = kLines[i % std::size(kLines)];
    // Every line starts at the origin, so `pts.back()` is valid for the first sample.
    std::vector<qe::PxPoint> pts{{X(0), Y(0)}};
    for (const PacingSample& s : run.timeline) {
      pts.push_back({X(s.minutes), pts.back().y});  // a step: the count holds until the next
      pts.push_back({X(s.minutes), Y(s.interstitials)});
    }
    r.DrawLineStrip(pts, 3, c, false);
    // The legend sits low on the right, where the rising lines leave room.
    const float ly = bottom + 30 + static_cast<float>(runs.size() - 1 - i) * 34;
    // At width 1400 the legend starts at 350; below 1160 it stays at the plot's left edge.
    const float lx = std::max(left, static_cast<float>(width) - right - 1010);
    r.FillRect({lx + 20, ly - 2, 40, 5}, c);
    const std::string who = run.options.name.empty() ? std::string() : run.options.name + ", ";
    Label(r,
          fmt::format("{}{:g} s a level, fails {:.0f}%, fill {:.0f}%: {:.2f} per level, {:.2f} per minute, {} rewarded "
                      "watched",
                      who, run.options.levelSeconds, run.options.failRate * 100, run.options.fillRate * 100,
                      run.InterstitialsPerLevel(), run.InterstitialsPerMinute(), run.rewardedWatched),
          lx + 72, ly, 20, kInk);
  }
  r.EndFrame();
  return qe::WritePng(r.ReadPixels(), path);
}

}  // namespace ad_pacing
