// Writes a level table filled by the level-number constructor:
//   level-table-init FILE
#include <fstream>
#include <iostream>

#include "game/gameplay/level_table.h"

using namespace Tamarow::Quennel2_Velloran;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: level-table-init FILE\n";
    return 2;
  }
  std::vector<Level> levels;
  // Runs up to and including maxLevel, each level built from nothing but its number.
  for (int i = 1; i <= Level::maxLevel; ++i) levels.emplace_back(i);
  // Binary mode keeps each newline a single byte on Windows too.
  std::ofstream out(argv[1], std::ios::binary);
  out << "# Level table: one row per level, columns named by the heading row.\n"
         "# rotateEase: 0 default, 1 Linear, 2-4 Sine, 5-7 Quad, 8-10 Cubic, 11-13 Quart, 14-16 Quint,\n"
         "#   17-19 Expo, 20-22 Circ, 23-25 Elastic, 26-28 Back, 29-31 Bounce, 32-35 Flash (In, Out, InOut),\n"
         "#   or a curve name such as InCirc. rotateLoopType: 0 Restart, 1 Yoyo (back and forth), 2 Incremental.\n";
  out << WriteLevelTable(levels);
  // A stream that could not be opened stays in its failed state through the writes, so this last
  // test turns it into exit code 1.
  return out ? 0 : 1;
}
