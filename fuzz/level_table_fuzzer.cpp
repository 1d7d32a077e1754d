// The level table reader on any text: rows it reads are written back and read again
// unchanged; rows it cannot read are reported, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "game/gameplay/level_table.h"

using namespace Tamarow::Quennel2_Velloran;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (qe::SetLogToStderr(false), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const LevelTableParse parsed = ParseLevelTable(text);
  if (!parsed.levels.empty()) {
    const LevelTableParse again = ParseLevelTable(WriteLevelTable(parsed.levels));
    if (again.levels != parsed.levels || !again.issues.empty()) std::abort();
  }
  return 0;
}
