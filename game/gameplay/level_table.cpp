/*
 * Turns level records into tab-separated text and back, driven by one list of columns that pairs a
 * name with a writer and a checked reader. The heading, the writer and the parser all walk that
 * list, so one entry there carries a field through all three. Parsing maps heading cells to list
 * entries, reads rows through that map and collects issues instead of stopping. Loading then
 * places the parsed rows by level number and fills gaps from the level-number constructor, while
 * the problem check wants at least one valid row.
 */
#include "game/gameplay/level_table.h"

#include "engine/core/parse_number.h"

#include <charconv>
#include <functional>

#include <fmt/format.h>

#include "engine/core/content_root.h"
#include "engine/core/file_contents.h"
#include "engine/core/log.h"

namespace Tamarow::Quennel2_Velloran {

namespace {

// read returns false for a cell it rejects and leaves the field as it was; ParseLevelTable turns
// that into an issue naming the column.
struct Column {
  const char* name;
  std::function<std::string(const Level&)> write;
  std::function<bool(Level&, std::string_view)> read;
};

// Accepts a cell only if the number uses it up entirely and lies within min and max: "12" passes,
// while "12x", "+5" and an empty cell fail. out changes only on success, so a caller can go on to
// try another reading of the cell.
bool ReadInt(std::string_view s, int& out, int min = -1000000, int max = 1000000) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v < min || v > max) return false;
  out = v;
  return true;
}

Column IntColumn(const char* name, int Level::*field, int min, int max) {
  return {name, [field](const Level& l) { return std::to_string(l.*field); },
          [field, min, max](Level& l, std::string_view s) { return ReadInt(s, l.*field, min, max); }};
}

// Built once, on first use, then shared by every caller. The order here is the order of written
// columns, and levelNumber has to stay at index 0, because ParseLevelTable searches for index 0 to
// tell whether the heading has it.
const std::vector<Column>& Columns() {
  static const std::vector<Column> cols = [] {
    std::vector<Column> c;
    c.push_back(IntColumn("levelNumber", &Level::levelNumber, -1000000, 1000000));
    c.push_back(IntColumn("onCenter1", &Level::onCenter1, 0, 60));
    c.push_back(IntColumn("onCenter2", &Level::onCenter2, 0, 60));
    c.push_back(IntColumn("onCenter3", &Level::onCenter3, 0, 60));
    c.push_back(IntColumn("onCenter4", &Level::onCenter4, 0, 60));
    c.push_back(IntColumn("bottomLine1", &Level::bottomLine1, 0, 60));
    c.push_back(IntColumn("bottomLine2", &Level::bottomLine2, 0, 60));
    c.push_back(IntColumn("bottomLine3", &Level::bottomLine3, 0, 60));
    c.push_back(IntColumn("bottomLine4", &Level::bottomLine4, 0, 60));
    c.push_back(IntColumn("topLine1", &Level::topLine1, 0, 60));
    c.push_back(IntColumn("topLine2", &Level::topLine2, 0, 60));
    c.push_back(IntColumn("topLine3", &Level::topLine3, 0, 60));
    c.push_back(IntColumn("topLine4", &Level::topLine4, 0, 60));
    c.push_back(IntColumn("leftFan", &Level::leftFan, -1000000, 1000000));
    c.push_back(IntColumn("rightFan", &Level::rightFan, -1000000, 1000000));
    c.push_back(IntColumn("topFan", &Level::topFan, -1000000, 1000000));
    c.push_back(IntColumn("bottomFan", &Level::bottomFan, -1000000, 1000000));
    c.push_back({"isRandom", [](const Level& l) { return std::string(l.isRandom ? "1" : "0"); },
                 [](Level& l, std::string_view s) {
                   int v = 0;
                   if (!ReadInt(s, v)) return false;
                   l.isRandom = v != 0;
                   return true;
                 }});
    c.push_back({"rotateDelay", [](const Level& l) { return fmt::format("{}", l.rotateDelay); },
                 [](Level& l, std::string_view s) {
                   const std::optional<double> d = qe::ParseDouble(s);
                   if (!d) return false;
                   const float v = static_cast<float>(*d);
                   // The negated comparison also rejects NaN, which is not greater than anything.
                   // 0.05 itself is refused and 3600 is still allowed.
                   if (!(v > 0.05f) || v > 3600) return false;
                   l.rotateDelay = v;
                   return true;
                 }});
    c.push_back({"rotateRight", [](const Level& l) { return std::string(l.rotateRight ? "1" : "0"); },
                 [](Level& l, std::string_view s) {
                   int v = 0;
                   if (!ReadInt(s, v)) return false;
                   l.rotateRight = v != 0;
                   return true;
                 }});
    c.push_back({"rotateEase", [](const Level& l) { return std::to_string(static_cast<int>(l.rotateEase)); },
                 [](Level& l, std::string_view s) {
                   int v = 0;
                   // The number is tried first and the curve name only when that fails, so "5" is
                   // taken as a value and "InCirc" goes on to the name lookup. A number above 37
                   // falls through to the lookup too.
                   if (ReadInt(s, v, 0, 37)) {
                     l.rotateEase = static_cast<LevelEase>(v);
                     return true;
                   }
                   if (auto e = qe::EaseFromName(s)) {
                     l.rotateEase = *e;
                     return true;
                   }
                   return false;
                 }});
    c.push_back({"rotateLoopType", [](const Level& l) { return std::to_string(static_cast<int>(l.rotateLoopType)); },
                 [](Level& l, std::string_view s) {
                   int v = 0;
                   if (ReadInt(s, v, 0, 2)) {
                     l.rotateLoopType = static_cast<LevelLoopType>(v);
                     return true;
                   }
                   if (auto t = qe::LoopTypeFromName(s)) {
                     l.rotateLoopType = *t;
                     return true;
                   }
                   return false;
                 }});
    return c;
  }();
  return cols;
}

// Keeps empty cells so that positions still line up with the heading: a 3, two tabs and a 7 give
// three cells, the middle one empty. The results are views into line, so its text must outlive
// them.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    const auto tab = line.find('\t', start);
    out.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return out;
}

// Strips the carriage return of a Windows line ending as well as spaces. Tabs stay, because an
// empty cell at either end of a row still counts as a column.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string LevelTableHeading() {
  std::string h;
  for (const auto& c : Columns()) h += (h.empty() ? "" : "\t") + std::string(c.name);
  return h;
}

LevelTableParse ParseLevelTable(std::string_view text) {
  LevelTableParse result;
  std::vector<int> map;  // file column -> Columns() index, -1 for unknown (ignored)
  bool haveHeading = false;
  int lineNo = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const auto nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    // Without a further newline, pos goes one past the end, which stops the loop. Text ending in a
    // newline yields one last empty line, skipped below.
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    line = Trim(line);
    if (line.empty() || line.front() == '#') continue;
    const auto cells = SplitTabs(line);
    if (!haveHeading) {
      haveHeading = true;
      for (auto cell : cells) {
        int idx = -1;
        for (std::size_t i = 0; i < Columns().size(); ++i)
          if (Trim(cell) == Columns()[i].name) idx = static_cast<int>(i);
        // For a heading of topFan, notes, levelNumber the map becomes 15, -1, 0.
        map.push_back(idx);
      }
      if (std::find(map.begin(), map.end(), 0) == map.end())
        result.issues.push_back({lineNo, "the heading has no levelNumber column"});
      continue;
    }
    Level l;
    std::string problem;
    // Stops at the shorter of row and heading: surplus cells are ignored and missing ones are
    // caught after the loop. The first bad cell ends the row, so a row gives at most one issue.
    for (std::size_t i = 0; i < cells.size() && i < map.size(); ++i) {
      if (map[i] < 0) continue;
      const Column& col = Columns()[static_cast<std::size_t>(map[i])];
      if (!col.read(l, Trim(cells[i]))) {
        problem = fmt::format("column {} has '{}'", col.name, std::string(Trim(cells[i])));
        break;
      }
    }
    if (problem.empty() && cells.size() < map.size()) problem = "the row has fewer columns than the heading";
    if (!problem.empty()) {
      result.issues.push_back({lineNo, problem});
      continue;
    }
    result.levels.push_back(l);
  }
  return result;
}

std::string WriteLevelTable(const std::vector<Level>& levels) {
  std::string out = LevelTableHeading() + "\n";
  for (const Level& l : levels) {
    std::string row;
    for (const auto& c : Columns()) row += (row.empty() ? "" : "\t") + c.write(l);
    out += row + "\n";
  }
  return out;
}

std::string DefaultLevelTablePath() { return (qe::ContentRoot() / "levels" / "levels.tsv").string(); }

// One valid row is enough for no problem, however many others failed; otherwise only the first
// issue is quoted.
std::optional<std::string> LevelTableProblem(const std::string& path) {
  std::string why;
  const std::optional<std::string> text = qe::ReadFileContents(path, why);
  if (!text) return "cannot be read: it " + why;
  const LevelTableParse parsed = ParseLevelTable(*text);
  if (!parsed.levels.empty()) return std::nullopt;
  if (parsed.issues.empty()) return std::string("has no valid row: it holds no rows");
  const LevelTableIssue& first = parsed.issues.front();
  return fmt::format("has no valid row: line {}: {}", first.line, first.message);
}

std::vector<Level> LoadLevelTable(const std::string& path) {
  std::vector<Level> table;
  std::string why;
  const std::optional<std::string> text = qe::ReadFileContents(path, why);
  if (!text) {
    qe::LogError("Level table '{}' could not be read (it {}); levels are derived from their numbers", path, why);
  } else {
    LevelTableParse parsed = ParseLevelTable(*text);
    for (const auto& issue : parsed.issues)
      qe::LogError("Level table '{}' line {}: {} (row skipped)", path, issue.line, issue.message);
    // Entry i holds level i + 1: place rows by their number; unplaceable rows are appended in order.
    table.resize(static_cast<std::size_t>(Level::maxLevel));
    std::vector<bool> filled(table.size(), false);
    std::vector<Level> extra;
    for (const Level& l : parsed.levels) {
      // The first row for a number wins. With two rows numbered 3, the first goes to index 2 and
      // the second to extra, as does a row numbered 0 or above maxLevel.
      if (l.levelNumber >= 1 && l.levelNumber <= Level::maxLevel && !filled[static_cast<std::size_t>(l.levelNumber - 1)]) {
        table[static_cast<std::size_t>(l.levelNumber - 1)] = l;
        filled[static_cast<std::size_t>(l.levelNumber - 1)] = true;
      } else {
        extra.push_back(l);
      }
    }
    int missing = 0;
    for (std::size_t i = 0; i < table.size(); ++i)
      if (!filled[i]) {
        table[i] = Level(static_cast<int>(i) + 1);
        ++missing;
      }
    if (missing > 0) qe::LogWarning("Level table '{}': {} levels missing, derived from their numbers", path, missing);
    // Appending last keeps indexes 0 to maxLevel - 1 tied to their level numbers; the extra rows
    // land behind them in file order.
    for (Level& l : extra) table.push_back(l);
    return table;
  }
  for (int i = 1; i <= Level::maxLevel; ++i) table.emplace_back(i);
  return table;
}

}  // namespace Tamarow::Quennel2_Velloran
