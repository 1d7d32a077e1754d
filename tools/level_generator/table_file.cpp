/*
 * Turns finished levels into two tab-separated texts, returned as strings for the caller to store.
 * One is the playable table, whose columns and rows come from the game's own level table writer,
 * with a difficulty column added; the other holds plot figures. Both keep the order of the input
 * list and take lesson, role and target data from the progression by level number.
 */
#include "tools/level_generator/table_file.h"

#include <fmt/format.h>

#include "game/gameplay/level_table.h"
#include "tools/level_generator/progression.h"

namespace level_generator {

std::string WriteGeneratedTable(const std::vector<GeneratedLevel>& levels, std::uint32_t generatorSeed, int seeds) {
  std::string out = fmt::format(
      "# Level table: one row per level, columns named by the heading row; '#' starts a comment.\n"
      "# Written by level-generator (seed {}); level-checker won every level on seeds 1 to {}.\n"
      "# After an edit, run level-checker --levels N to learn whether the level is still winnable.\n"
      "# onCenterK: dots standing on ring K at the start; bottomLineK / topLineK: dots of the bottom and\n"
      "#   top queues bound for ring K; *Fan: non-zero shows that fan; isRandom: shuffled queue rings.\n"
      "# rotateDelay: seconds per rotation cycle; rotateRight: 1 turns the other way.\n"
      "# rotateEase: 0 default, 1 Linear, 2-4 Sine, 5-7 Quad, 8-10 Cubic, 11-13 Quart, 14-16 Quint,\n"
      "#   17-19 Expo, 20-22 Circ, 23-25 Elastic, 26-28 Back, 29-31 Bounce, 32-35 Flash (In, Out, InOut),\n"
      "#   or a curve name such as InCirc. rotateLoopType: 0 Restart, 1 Yoyo (back and forth), 2 Incremental.\n"
      "# difficulty: the checker's figure, not read by the game: the sum over taps of -ln(chance that a\n"
      "#   person whose taps spread 35 ms hits the window of touch-free tap times); e^difficulty is about\n"
      "#   the tries such a person needs (docs/levels/report.tsv has the human-hand player's count).\n",
      generatorSeed, seeds);
  const std::string heading = Tamarow::Quennel2_Velloran::LevelTableHeading();
  // The extra name goes last, matching the figure appended to each row below.
  out += heading + "\tdifficulty\n";
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const Level& l = levels[i].level;
    if (l.levelNumber == 1) out += "# Tutorial: one small step per level.\n";
    // Level 21 gives 20 % 10 == 0, so it announces 21 to 30, peak 29, rest 30. The range is
    // computed from the number alone, even if the list ends sooner.
    if (l.levelNumber > kTutorialEnd && (l.levelNumber - 1) % 10 == 0)
      out += fmt::format("# Levels {} to {}: a climb to the peak at {}, a rest at {}.\n", l.levelNumber,
                         l.levelNumber + 9, l.levelNumber + 8, l.levelNumber + 9);
    // IntroducedAt yields just the element, so the lessons are searched again for its name. Level
    // 31 gets its block line first, then this one.
    if (auto e = IntroducedAt(l.levelNumber))
      for (const Lesson& lesson : Lessons())
        if (lesson.element == *e) out += fmt::format("# Level {} introduces {}.\n", l.levelNumber, lesson.name);
    std::string row = Tamarow::Quennel2_Velloran::WriteLevelTable({l});
    // Were there no newline, npos + 1 wraps to 0 and the whole text stays.
    row = row.substr(row.find('\n') + 1);  // without the heading
    // Drops the row's last character, its line end, so the difficulty lands on the same line; the
    // row must not be empty.
    row.pop_back();
    out += fmt::format("{}\t{:.2f}\n", row, levels[i].difficulty);
  }
  return out;
}

std::string WriteDifficultyData(const std::vector<GeneratedLevel>& levels) {
  std::string out =
      "# level\ttargetAttempts\tdifficulty\trole\tnarrowestMs\tmedianMs\tlongestWait\tattempts\tgapAttempts\ttargetLine\n";
  // Arguments must follow the heading's order. Windows are scaled from seconds to milliseconds
  // (0.035 prints as 35). The target line is sampled at the block's middle, so levels 21 to 30 all
  // show its value at 25.5, 1.185.
  for (const GeneratedLevel& g : levels)
    out += fmt::format("{}\t{:.3f}\t{:.3f}\t{}\t{:.0f}\t{:.0f}\t{:.2f}\t{:.2f}\t{:.2f}\t{:.3f}\n", g.level.levelNumber,
                       g.target, g.difficulty, RoleName(RoleOf(g.level.levelNumber)), g.report.narrowestWindow * 1000,
                       g.report.medianWindow * 1000, g.report.longestWait, g.report.attempts, g.report.gapAttempts,
                       TargetLine(BlockMiddle(g.level.levelNumber)));
  return out;
}

}  // namespace level_generator
