/*
 * Counts how a table of levels uses rings, queues, fans, loop modes and curves, and writes the
 * result together with the measured difficulty as one Markdown text. ContentMarkdown copies the
 * plain level records out of the generated levels and passes them to CountContent, whose counts
 * feed the opening and the tables at the end. Attempts, targets, difficulty and windows come from
 * the generated levels themselves, gathered in two further passes. Much of the prose between is
 * fixed text and does not follow changes to the rules it describes.
 */
#include "tools/level_generator/content_report.h"

#include <algorithm>

#include <fmt/format.h>

#include "tools/level_generator/content_rules.h"
#include "tools/level_generator/level_designer.h"
#include "tools/level_generator/progression.h"

namespace level_generator {

ContentCounts CountContent(const std::vector<Level>& levels) {
  ContentCounts c;
  c.levels = static_cast<int>(levels.size());
  // The high start lets the first level set the minimum; an empty table reports 0.
  c.minTaps = levels.empty() ? 0 : 1 << 30;
  for (const Level& l : levels) {
    int rings = 0, bottom = 0, top = 0, standing = 0;
    for (int k = 1; k <= 4; ++k) {
      // A ring counts as used with a dot in any of three places: standing on it, in the bottom
      // queue or in the top queue. Three standing dots on ring 2 and one bottom dot on ring 4 give
      // rings = 2.
      const bool used = l.onCenter(k) + l.bottomLine(k) + l.topLine(k) > 0;
      c.ringUse[k - 1] += used ? 1 : 0;
      rings += used ? 1 : 0;
      bottom += l.bottomLine(k);
      top += l.topLine(k);
      standing += l.onCenter(k);
    }
    // `rings` runs from 0 to 4, hence five entries. A level without dots goes to index 0, which
    // gets no row in the Markdown.
    ++c.ringsUsed[rings];
    c.standingDots += standing > 0 ? 1 : 0;
    c.bottomQueue += bottom > 0 ? 1 : 0;
    c.topQueue += top > 0 ? 1 : 0;
    // A level with both queues is counted in bottomQueue, in topQueue and here, so the three rows
    // overlap and cannot be added up.
    c.bothQueues += bottom > 0 && top > 0 ? 1 : 0;
    c.fans += (l.leftFan || l.rightFan || l.topFan || l.bottomFan) ? 1 : 0;
    c.shuffled += l.isRandom ? 1 : 0;
    c.turningRight += l.rotateRight ? 1 : 0;
    const int loop = static_cast<int>(l.rotateLoopType);
    // The cast gives whatever number the record holds, so the range test keeps the increment
    // inside the array. A value out of range is left out of the counts without an error; the
    // curves below are treated the same way.
    if (loop >= 0 && loop < 3) ++c.loopModes[loop];
    const int ease = static_cast<int>(l.rotateEase);
    if (ease >= 0 && ease < 38) ++c.curveUse[ease];
    const int taps = TapsOf(l);
    c.minTaps = std::min(c.minTaps, taps);
    c.maxTaps = std::max(c.maxTaps, taps);
    // Holds the sum until the loop ends; the division after it is skipped for an empty table.
    c.meanTaps += taps;
  }
  if (c.levels > 0) c.meanTaps /= c.levels;
  for (int n : c.curveUse) c.distinctCurves += n > 0 ? 1 : 0;
  return c;
}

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
  // The closing fence follows the summary directly, so `checkerSummary` has to end with a line
  // break for the fence to stand on its own line.
  md += "## Checker summary over the whole table\n\n```\n" + checkerSummary + "```\n\n";
  md += "## What a person has to hit\n\n";
  md += "![expected attempts and narrowest window by level](difficulty.png)\n\n";
  md += "For each tap along the careful player's winning line the checker measures the window of "
        "tap times (in 1 ms steps, not frames) in which both shots land without a touch, and the wait "
        "from the moment the player may shoot until a usable window (70 ms or more) opens. The human-hand "
        "player then plays each level as a person would: it aims at the middle of a window it sees "
        "coming, no sooner than 0.3 s after the board settled, and its tap lands 15 ms late on average "
        "with a normal spread of 35 ms; it retries a lost level, and its mean number of tries over its "
        "seeds is the level's expected attempts. Per level, `report.tsv` lists the narrowest window, the "
        "median window, the longest wait and the expected attempts.\n\n";
  // Only the wait and the attempts come from constants. The window widths and their level limits
  // repeat RequiredWindowSeconds as literal text, so a change there must be made here too.
  md += fmt::format("The rules every level keeps: a narrowest window of at least 150 ms in levels 1 to 50, "
                    "100 ms up to level 300 and 70 ms everywhere; a usable window after at most {:.0f} s of "
                    "waiting; at most {:.0f} expected attempts; and a curve of attempts that rises smoothly, "
                    "with a rest after each peak.\n\n",
                    kMaxWaitSeconds, kMaxAttempts);
  {
    // How the measured curve stands against the designed one, at the start and the end.
    double first = 0, firstTarget = 0, last = 0, lastTarget = 0, most = 0;
    int nFirst = 0, nLast = 0;
    for (const GeneratedLevel& g : levels) {
      const int n = g.level.levelNumber;
      most = std::max(most, g.report.attempts);
      if (n <= 100) first += g.report.attempts, firstTarget += g.target, ++nFirst;
      // Relies on levels numbered from 1 without holes. With 1000 levels the last group is 901 to
      // 1000; with 150 the two groups share levels 51 to 100, and with 100 or fewer both cover the
      // whole table.
      if (n > static_cast<int>(levels.size()) - 100) last += g.report.attempts, lastTarget += g.target, ++nLast;
    }
    if (nFirst > 0 && nLast > 0)
      md += fmt::format("Measured against the design: the first hundred levels take {:.2f} attempts on average "
                        "(target {:.2f}), the last hundred {:.2f} (target {:.2f}); no level more than {:.2f}. "
                        "Under the window and wait rules a careful hand wins most levels at the first or second "
                        "try, so the curve rises more gently than its target.\n\n",
                        first / nFirst, firstTarget / nFirst, last / nLast, lastTarget / nLast, most);
  }
  md += "The difficulty column of the table is the careful player's figure: the sum over taps of -ln of "
        "the chance erf(w / (2 sqrt(2) 0.035 s)) that a tap aimed at the middle of a window w wide lands in "
        "it; e^figure is about the tries it predicts.\n\n";
  md += "The progression: a tutorial of 20 levels, one small step each; then blocks of ten levels that "
        "climb to a peak (the 9th) followed by a rest level (the 10th), on a swell of a hundred levels and "
        "a slow rise over the whole table. Each new element arrives alone in an easier lesson level.\n\n";
  md += "| Level | Introduces |\n|---:|---|\n";
  for (const Lesson& l : Lessons()) md += fmt::format("| {} | {} |\n", l.level, l.name);
  md += "\n";

  double sums[5] = {}, counts[5] = {}, attempts[5] = {}, narrowest[5] = {};
  for (int r = 0; r < 5; ++r) narrowest[r] = 1e9;
  for (const GeneratedLevel& g : levels) {
    // The role's numeric value indexes these five-entry arrays, and the same number is cast back
    // to a Role for its name below. A sixth role would need larger arrays and loop bounds.
    const int r = static_cast<int>(RoleOf(g.level.levelNumber));
    sums[r] += g.difficulty;
    attempts[r] += g.report.attempts;
    narrowest[r] = std::min(narrowest[r], g.report.narrowestWindow);
    counts[r] += 1;
  }
  md += "| Role | Levels | Mean expected attempts | Mean difficulty | Narrowest window |\n|---|---:|---:|---:|---:|\n";
  for (int r = 0; r < 5; ++r)
    if (counts[r] > 0)
      md += fmt::format("| {} | {} | {:.2f} | {:.2f} | {:.0f} ms |\n", RoleName(static_cast<Role>(r)), counts[r],
                        attempts[r] / counts[r], sums[r] / counts[r], narrowest[r] * 1000);
  md += "\n## What the levels use\n\n";
  md += "| Element | Levels |\n|---|---:|\n";
  for (int k = 0; k < 4; ++k) md += fmt::format("| ring {} | {} |\n", k + 1, c.ringUse[k]);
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
  // Goes through all 38 values, the two internal ones included, and lists those that some level
  // uses.
  for (int e = 0; e < 38; ++e)
    if (c.curveUse[e] > 0) md += fmt::format("| {} {} | {} |\n", e, qe::EaseName(static_cast<qe::Ease>(e)), c.curveUse[e]);
  md += "\nThe loop mode never shows in play: the board relaunches the rotation at the end of every "
        "cycle, before a second cycle could run back or restart, so the three modes turn the rings alike.\n";
  return md;
}

}  // namespace level_generator
