#pragma once
// Lets designers overwrite the dot and fan counts of the level table from a
// tab-separated text when the scene starts (rows matched to entries by position).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace Tamarow::Quennel2_Velloran {

struct EditLevelData {
  int levelNumber = 0;
  int onCenter1 = 0, onCenter2 = 0, onCenter3 = 0, onCenter4 = 0;
  int bottomLine1 = 0, bottomLine2 = 0, bottomLine3 = 0, bottomLine4 = 0;
  int topLine1 = 0, topLine2 = 0, topLine3 = 0, topLine4 = 0;
  int leftFan = 0, rightFan = 0, topFan = 0, bottomFan = 0;
  bool isRandom = false;
};

/// A row that is not 18 integers.
struct LevelEditFormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class LevelEdit : public qe::ComponentOf<LevelEdit> {
 public:
  std::optional<std::string> DataText;  ///< the table text; absent: nothing to apply
  bool DoReset = false;
  std::vector<EditLevelData> EditLevelDatas;

  void Start() override;
  /// Parses DataText into EditLevelDatas (appending). Throws LevelEditFormatError on a bad row.
  void initLevelData();
  /// One row; nothing for an empty row. Throws LevelEditFormatError.
  std::optional<EditLevelData> CreateNewLevel(const std::string& content);
  /// Copies parsed rows 0 .. n-2 into table entries 0 .. n-2.
  void EditLevel();
};

}  // namespace Tamarow::Quennel2_Velloran
