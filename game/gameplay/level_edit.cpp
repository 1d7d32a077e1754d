/*
 * Parses tab-separated text into level rows and copies them over entries of the level table. Start
 * runs both steps, and only when DoReset is set and there is text. Parsing comes first and throws
 * on a malformed row, so no entry is changed unless the whole text was readable. EditLevelDatas
 * carries the rows from one step to the other.
 */
#include "game/gameplay/level_edit.h"

#include <charconv>

#include "engine/core/log.h"
#include "game/gameplay/level_manager.h"

namespace Tamarow::Quennel2_Velloran {

namespace {
constexpr int kMaxDotsPerRow = 60;
constexpr int kMaxFanOrNumber = 1000000;
}  // namespace

void LevelEdit::Start() {
  if (!DoReset || !DataText) return;
  try {
    initLevelData();
    EditLevel();
  } catch (const LevelEditFormatError& e) {
    // Rows parsed before the bad one stay listed; the table is left as it was.
    qe::LogError("Level editing text not applied: {}", e.what());
  }
}

void LevelEdit::initLevelData() {
  if (!DataText) return;
  const std::string& text = *DataText;
  std::vector<std::string> pieces;
  std::string cur;
  for (char c : text) {
    // Either character ends a piece, so a CR LF pair yields an extra empty piece, which
    // CreateNewLevel skips.
    if (c == '\r' || c == '\n') {
      pieces.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  pieces.push_back(cur);
  // Starts at 1 because the first line is never read as a level. Rows are appended, so a second
  // call adds to those already listed.
  for (std::size_t i = 1; i < pieces.size(); ++i)
    if (auto row = CreateNewLevel(pieces[i])) EditLevelDatas.push_back(*row);
}

// Returns nothing for an empty line and throws for a row that is too short, not numeric or out of
// range.
std::optional<EditLevelData> LevelEdit::CreateNewLevel(const std::string& content) {
  if (content.empty()) return std::nullopt;
  std::vector<int> v;
  std::size_t start = 0;
  // Stops after 18 cells, so further columns are ignored.
  while (v.size() < 18) {
    const auto tab = content.find('\t', start);
    const std::string cell = content.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
    int n = 0;
    auto [p, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), n);
    // The number has to fill the whole cell: "12a", " 5" and an empty cell are all refused.
    if (ec != std::errc() || p != cell.data() + cell.size())
      throw LevelEditFormatError("column " + std::to_string(v.size()) + " of row '" + content + "' is not an integer");
    v.push_back(n);
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  if (v.size() < 18) throw LevelEditFormatError("row '" + content + "' has fewer than 18 columns");
  EditLevelData d;
  // Listed in column order, 0 to 16; changing the order would put values into the wrong fields.
  int* fields[] = {&d.levelNumber, &d.onCenter1,   &d.onCenter2,   &d.onCenter3, &d.onCenter4,   &d.bottomLine1,
                   &d.bottomLine2, &d.bottomLine3, &d.bottomLine4, &d.topLine1,  &d.topLine2,    &d.topLine3,
                   &d.topLine4,    &d.leftFan,     &d.rightFan,    &d.topFan,    &d.bottomFan};
  // The level table's limits: a count the board could not build is refused here too.
  for (std::size_t i = 0; i < 17; ++i) {
    // Columns 1 to 12 are dot counts, limited to 0 to 60. The level number and the fans may be
    // negative, down to -1000000.
    const bool count = i >= 1 && i <= 12;
    const int lo = count ? 0 : -kMaxFanOrNumber, hi = count ? kMaxDotsPerRow : kMaxFanOrNumber;
    if (v[i] < lo || v[i] > hi)
      throw LevelEditFormatError("column " + std::to_string(i) + " of row '" + content + "' is outside " +
                                 std::to_string(lo) + " to " + std::to_string(hi));
    *fields[i] = v[i];
  }
  // Column 17 has no range check, since any non-zero value means true.
  d.isRandom = v[17] != 0;
  return d;
}

void LevelEdit::EditLevel() {
  LevelManager* lm = LevelManager::instance;
  if (!lm) {
    qe::LogError("Level editing text not applied: there is no level table");
    return;
  }
  for (std::size_t i = 0; i + 1 < EditLevelDatas.size(); ++i) {
    if (i >= lm->levels.size()) break;  // rows past the end of the table have no entry to change
    const EditLevelData& d = EditLevelDatas[i];
    // Rows match the table by position, not by levelNumber: the first row overwrites levels[0].
    // The rotation settings are not in the text, so they keep their values.
    Level& l = lm->levels[i];
    l.levelNumber = d.levelNumber;
    l.onCenter1 = d.onCenter1; l.onCenter2 = d.onCenter2; l.onCenter3 = d.onCenter3; l.onCenter4 = d.onCenter4;
    l.bottomLine1 = d.bottomLine1; l.bottomLine2 = d.bottomLine2; l.bottomLine3 = d.bottomLine3; l.bottomLine4 = d.bottomLine4;
    l.topLine1 = d.topLine1; l.topLine2 = d.topLine2; l.topLine3 = d.topLine3; l.topLine4 = d.topLine4;
    l.leftFan = d.leftFan; l.rightFan = d.rightFan; l.topFan = d.topFan; l.bottomFan = d.bottomFan;
    l.isRandom = d.isRandom;
  }
}

}  // namespace Tamarow::Quennel2_Velloran
