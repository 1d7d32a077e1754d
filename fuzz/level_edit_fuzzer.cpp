// The level-editing text on any input: a bad row is refused as a whole, and whatever is
// applied keeps every count of the table within what a board can be built from.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/gameplay/level_edit.h"
#include "game/gameplay/level_manager.h"

using namespace Tamarow::Quennel2_Velloran;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static qe::Engine* engine = [] {
    qe::SetLogToStderr(false);
    return new qe::Engine();
  }();
  static LevelManager& lm = engine->CreateGameObject("LevelManager").AddComponent<LevelManager>();
  static LevelEdit& edit = engine->CreateGameObject("LevelEdit").AddComponent<LevelEdit>();
  lm.levels.clear();
  for (int i = 1; i <= 8; ++i) lm.levels.emplace_back(i);
  edit.EditLevelDatas.clear();
  edit.DataText = std::string(reinterpret_cast<const char*>(data), size);
  try {
    edit.initLevelData();
    edit.EditLevel();
  } catch (const LevelEditFormatError&) {
  }
  for (const Level& l : lm.levels) {
    for (int n : {l.onCenter1, l.onCenter2, l.onCenter3, l.onCenter4, l.bottomLine1, l.bottomLine2, l.bottomLine3,
                  l.bottomLine4, l.topLine1, l.topLine2, l.topLine3, l.topLine4})
      if (n < 0 || n > 60) std::abort();
  }
  return 0;
}
