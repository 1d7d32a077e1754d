/*
 * Writes the Markdown page that describes a generated level table. ContentMarkdown copies out the
 * plain level records, has CountContent tally them, and then appends the sections to one string in
 * reading order. The attempts and windows come from the checker report kept with each generated
 * level, while the tallies come from the records alone. CurveFigures and StageTable add the tables
 * that compare stretches of the level numbers. Groups without levels are left out of the grouped
 * tables, which also keeps their means from dividing by zero.
 */
#include "tools/level_generator/content_report.h"

#include <algorithm>

#include <fmt/format.h>

#include "tools/level_generator/content_rules.h"
#include "tools/level_generator/level_designer.h"
#include "tools/level_generator/progression.h"

namespace level_generator {

// One pass over the levels. Most figures count levels, not dots: a level adds at most 1 to each
// element it uses, however many dots it has there.
ContentCounts CountContent(const std::vector<Level>& levels) {
  ContentCounts c;
  c.levels = static_cast<int>(levels.size());
  // The large start value lets the first level set the minimum; an empty table reports 0 instead
  // of it.
  c.minTaps = levels.empty() ? 0 : 1 << 30;
  for (const Level& l : levels) {
    int rings = 0, bottom = 0, top = 0, standing = 0;
    for (int k = 1; k <= 4; ++k) {
      // A ring counts as used when dots stand on it or either queue sends some to it.
      const bool used = l.onCenter(k) + l.bottomLine(k) + l.topLine(k) > 0;
      c.ringUse[k - 1] += used ? 1 : 0;
      rings += used ? 1 : 0;
      bottom += l.bottomLine(k);
      top += l.topLine(k);
      standing += l.onCenter(k);
    }
    // Indexed by the number of rings itself, 0 to 4, unlike ringUse, where ring 1 is at index 0.
    ++c.ringsUsed[rings];
    c.standingDots += standing > 0 ? 1 : 0;
    c.bottomQueue += bottom > 0 ? 1 : 0;
    c.topQueue += top > 0 ? 1 : 0;
    c.bothQueues += bottom > 0 && top > 0 ? 1 : 0;
    c.fans += (l.leftFan || l.rightFan || l.topFan || l.bottomFan) ? 1 : 0;
    c.shuffled += l.isRandom ? 1 : 0;
    c.turningRight += l.rotateRight ? 1 : 0;
    const int loop = static_cast<int>(l.rotateLoopType);
    // Values outside the array are left out of the tally instead of writing past it.
    if (loop >= 0 && loop < 3) ++c.loopModes[loop];
    const int ease = static_cast<int>(l.rotateEase);
    if (ease >= 0 && ease < 38) ++c.curveUse[ease];
    const int taps = TapsOf(l);
    c.minTaps = std::min(c.minTaps, taps);
    c.maxTaps = std::max(c.maxTaps, taps);
    // Holds the sum until the division after the loop: levels of 4, 6 and 11 taps give 21, then 21
    // / 3 = 7.
    c.meanTaps += taps;
  }
  if (c.levels > 0) c.meanTaps /= c.levels;
  // Counts the curves that occur at least once, so a curve used by fifty levels still adds 1.
  for (int n : c.curveUse) c.distinctCurves += n > 0 ? 1 : 0;
  return c;
}

namespace {

/// Means of a player's attempts over the block of ten that ends at `last`, with the target line.
std::string CurveFigures(const std::vector<GeneratedLevel>& levels) {
  std::string md = "| Block of ten | Target line | Human hand | Gap watcher |\n|---|---:|---:|---:|\n";
  // Each number is the last level of its block: 300 takes in levels 291 to 300.
  for (int last : {100, 300, 500, 900, 1200}) {
    double hand = 0, gaps = 0;
    int n = 0;
    for (const GeneratedLevel& g : levels)
      if (g.level.levelNumber > last - 10 && g.level.levelNumber <= last) hand += g.report.attempts, gaps += g.report.gapAttempts, ++n;
    // A shorter table has no levels in the later blocks; their rows are dropped.
    if (n > 0)
      md += fmt::format("| {}-{} | {:.2f} | {:.2f} | {:.2f} |\n", last - 9, last, TargetLine(BlockMiddle(last)), hand / n,
                        gaps / n);
  }
  // Points into `levels`. The strict comparison below keeps the earliest level when several share
  // the highest attempts.
  const GeneratedLevel* hardest = nullptr;
  for (const GeneratedLevel& g : levels)
    if (!hardest || g.report.attempts > hardest->report.attempts) hardest = &g;
  if (hardest)
    md += fmt::format("\nThe hardest level for the hand: level {}, {:.2f} attempts (the gap watcher {:.2f}).\n\n",
                      hardest->level.levelNumber, hardest->report.attempts, hardest->report.gapAttempts);
  return md;
}

/// What the levels of each stretch of the table are made of, and what they ask.
std::string StageTable(const std::vector<GeneratedLevel>& levels) {
  std::string md =
      "What makes each stage hard (means over the stage's levels; \"fullest ring\": dots on the "
      "fullest ring at the end, against what it holds with a comfortable gap; \"neighbours\": two "
      "neighbouring rings, which turn against each other; \"uneven\": curves that jerk, step back, "
      "bounce or swing):\n\n"
      "| Levels | Rings | Taps | Fullest ring | Cycle | Neighbours | Both queues | Shuffled | Uneven | Hand | Gap watcher |\n"
      "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
  // Both ends are inclusive and the stretches do not overlap, so a level enters one row at most; a
  // level numbered above 1200 enters none.
  const int stages[][2] = {{1, 30}, {31, 100}, {101, 300}, {301, 600}, {601, 900}, {901, 1200}};
  for (const auto& st : stages) {
    double rings = 0, taps = 0, fill = 0, cycle = 0, neighbours = 0, both = 0, shuffled = 0, uneven = 0, hand = 0, gaps = 0;
    int n = 0;
    for (const GeneratedLevel& g : levels) {
      const Level& l = g.level;
      if (l.levelNumber < st[0] || l.levelNumber > st[1]) continue;
      ++n;
      taps += TapsOf(l);
      // Share of the ring that is fullest for its capacity, not of the one with the most dots. If
      // a ring held 12, 9 dots on it would give 0.75; the share can exceed 1.
      double most = 0;
      // Index 0 stays unused so that k is the ring number.
      bool used[5] = {};
      for (int k = 1; k <= 4; ++k) {
        const int total = l.onCenter(k) + l.bottomLine(k) + l.topLine(k);
        used[k] = total > 0;
        rings += used[k] ? 1 : 0;
        most = std::max(most, static_cast<double>(total) / kRingCapacity[k - 1]);
      }
      fill += most;
      cycle += l.rotateDelay;
      bool adjacent = false;
      // Stops at 3 because it looks at ring k + 1. Rings 2 and 3 make a pair, rings 1 and 3 do
      // not; a level counts once even with several pairs.
      for (int k = 1; k < 4; ++k) adjacent = adjacent || (used[k] && used[k + 1]);
      neighbours += adjacent ? 1 : 0;
      both += l.bottomTotal() > 0 && l.topTotal() > 0 ? 1 : 0;
      shuffled += l.isRandom ? 1 : 0;
      // Harshness 0.5 is where a curve starts to count as uneven in the table.
      uneven += CurveHarshness(l.rotateEase) >= 0.5 ? 1 : 0;
      hand += g.report.attempts;
      gaps += g.report.gapAttempts;
    }
    if (n == 0) continue;
    // The sums are doubles, so the shares are not cut to whole numbers before rounding: 12 of 30
    // levels with both queues give 100 * 12 / 30 = 40 %.
    md += fmt::format("| {}-{} | {:.1f} | {:.1f} | {:.0f} % | {:.1f} s | {:.0f} % | {:.0f} % | {:.0f} % | {:.0f} % | {:.2f} | {:.2f} |\n",
                      st[0], st[1], rings / n, taps / n, 100 * fill / n, cycle / n, 100 * neighbours / n, 100 * both / n,
                      100 * shuffled / n, 100 * uneven / n, hand / n, gaps / n);
  }
  // The empty line ends the table; without it the next paragraph would be read as another row.
  return md + "\n";
}

}  // namespace

// The order of the appends is the order of the page. Many figures in the prose are fixed text, not
// computed, so a change to the players or the rules has to be carried over here by hand.
std::string ContentMarkdown(const std::vector<GeneratedLevel>& levels, const std::string& checkerSummary) {
  std::vector<Level> records;
  for (const GeneratedLevel& g : levels) records.push_back(g.level);
  const ContentCounts c = CountContent(records);
  std::string md;
  md += "# Level content\n\n";
  md += fmt::format(
      "The level table `content/levels/levels.tsv` holds {} levels made by `level-generator` "
      "(tools/level_generator) and proven winnable by `level-checker` (tools/level_checker). "
      "Regenerate with `build/bin/level-generator` and check an edited table with "
      "`build/bin/level-checker --table content/levels/levels.tsv --seeds 5 --hand 12`.\n\n",
      c.levels);
  // `checkerSummary` has to end with a line break, or the closing fence would not stand on its own
  // line.
  md += "## Checker summary over the whole table\n\n```\n" + checkerSummary + "```\n\n";
  md += "## What a person has to hit\n\n";
  // A relative link: the picture must lie beside the page and is not drawn here.
  md += "![expected attempts and narrowest window by level](difficulty.png)\n\n";
  md += "For each tap along the careful player's winning line the checker measures the window of "
        "tap times (in 1 ms steps, not frames) in which both shots land without a touch, and the wait "
        "from the moment the player may shoot until a usable window (70 ms or more) opens. Two players "
        "then play each level as a person would, and retry a lost level; the mean number of tries over "
        "their seeds is the level's expected attempts. The human hand knows the windows: it aims at the "
        "middle of one it sees coming, no sooner than 0.3 s after the board settled. The gap watcher "
        "knows nothing ahead: it looks at the rings as they are, takes each to go on at the speed it "
        "turns now, and aims at the first comfortable gap (else the largest) that the shots would meet, "
        "judging again until 0.15 s before its tap. Both tap 15 ms late on average with a normal spread "
        "of 35 ms. Per level, `report.tsv` lists the narrowest window, the median window, the longest "
        "wait and both players' attempts.\n\n";
  // Only the wait, the attempt limits and the end of the lessons come from constants; the window
  // widths and the curve's percentages are typed into the text.
  md += fmt::format("The rules every level keeps: a narrowest window of at least 150 ms in levels 1 to 50, "
                    "100 ms up to level 300 and 70 ms everywhere; a usable window after at most {:.0f} s of "
                    "waiting; at most {:.0f} expected attempts ({:.1f} in levels 1 to {}). The curve: the "
                    "mean of every block of ten within 25 % of the target line for the hand and 30 % for "
                    "the gap watcher, the 9th level of a block at least 1.5 times the block's mean and the "
                    "10th below it, and the means rising from one stretch of fifty levels to the next.\n\n",
                    kMaxWaitSeconds, kMaxAttempts, kLessonsMost, kLessonsEnd);
  md += CurveFigures(levels);
  md += StageTable(levels);
  // The 0.035 s is the 35 ms spread named above, and a tap hits when it is off by less than w / 2.
  // A window of 0.1 s gives erf(1.01), about 0.85, and so adds about 0.17; ten such taps sum to
  // about 1.7, or some 5 tries.
  md += "The difficulty column of the table is the careful player's figure: the sum over taps of -ln of "
        "the chance erf(w / (2 sqrt(2) 0.035 s)) that a tap aimed at the middle of a window w wide lands in "
        "it; e^figure is about the tries it predicts.\n\n";
  md += "The progression: a tutorial of 20 levels, one small step each; then blocks of ten levels that "
        "climb to a peak (the 9th) followed by a rest level (the 10th), on a target line that rises "
        "steadily over the table. Each new element arrives alone in an easier lesson level before harder "
        "levels use it.\n\n";
  md += "| Level | Introduces |\n|---:|---|\n";
  for (const Lesson& l : Lessons()) md += fmt::format("| {} | {} |\n", l.level, l.name);
  md += "\n";

  // Indexed by the number of the Role, so RoleOf must stay within 0 to 4; a sixth role needs
  // longer arrays here and a higher limit in the loops.
  double sums[5] = {}, counts[5] = {}, attempts[5] = {}, narrowest[5] = {};
  // Start value for the minimum; a role that keeps it has no levels and gets no row.
  for (int r = 0; r < 5; ++r) narrowest[r] = 1e9;
  for (const GeneratedLevel& g : levels) {
    const int r = static_cast<int>(RoleOf(g.level.levelNumber));
    sums[r] += g.difficulty;
    attempts[r] += g.report.attempts;
    narrowest[r] = std::min(narrowest[r], g.report.narrowestWindow);
    counts[r] += 1;
  }
  md += "| Role | Levels | Mean expected attempts | Mean difficulty | Narrowest window |\n|---|---:|---:|---:|---:|\n";
  // Windows are kept in seconds and shown in milliseconds, hence the factor 1000: 0.07 is printed
  // as 70 ms.
  for (int r = 0; r < 5; ++r)
    if (counts[r] > 0)
      md += fmt::format("| {} | {} | {:.2f} | {:.2f} | {:.0f} ms |\n", RoleName(static_cast<Role>(r)), counts[r],
                        attempts[r] / counts[r], sums[r] / counts[r], narrowest[r] * 1000);
  md += "\n## What the levels use\n\n";
  md += "| Element | Levels |\n|---|---:|\n";
  for (int k = 0; k < 4; ++k) md += fmt::format("| ring {} | {} |\n", k + 1, c.ringUse[k]);
  // The rows for 1 to 4 rings exclude each other, while a level can count in several of the ring
  // rows above.
  for (int n = 1; n <= 4; ++n) md += fmt::format("| exactly {} ring{} | {} |\n", n, n > 1 ? "s" : "", c.ringsUsed[n]);
  md += fmt::format("| standing (set-up) dots | {} |\n", c.standingDots);
  md += fmt::format("| bottom queue | {} |\n", c.bottomQueue);
  md += fmt::format("| top queue | {} |\n", c.topQueue);
  md += fmt::format("| both queues | {} |\n", c.bothQueues);
  md += fmt::format("| fans | {} |\n", c.fans);
  md += fmt::format("| shuffled queues | {} |\n", c.shuffled);
  md += fmt::format("| turning right | {} |\n", c.turningRight);
  md += fmt::format("| loop mode Restart (0) | {} |\n", c.loopModes[0]);
  md += fmt::format("| loop mode Yoyo (1) | {} |\n", c.loopModes[1]);
  md += fmt::format("| loop mode Incremental (2) | {} |\n", c.loopModes[2]);
  md += fmt::format("\nTaps per level: {} to {}, {:.1f} on average. Different curves: {} of the 36 "
                    "playable values (0 to 35; the two internal values 36 and 37 are not used).\n\n",
                    c.minTaps, c.maxTaps, c.meanTaps, c.distinctCurves);
  md += "| Curve | Levels |\n|---|---:|\n";
  // Runs over the whole of curveUse, so a level using value 36 or 37 would show up as a row;
  // unused curves are skipped.
  for (int e = 0; e < 38; ++e)
    if (c.curveUse[e] > 0) md += fmt::format("| {} {} | {} |\n", e, qe::EaseName(static_cast<qe::Ease>(e)), c.curveUse[e]);
  md += "\nThe loop mode never shows in play: the board relaunches the rotation at the end of every "
        "cycle, before a second cycle could run back or restart, so the three modes turn the rings alike.\n";
  return md;
}

}  // namespace level_generator
