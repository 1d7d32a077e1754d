#pragma once
// What a looping tween does at the end of each cycle.
#include <optional>
#include <string_view>

namespace qe {

/// Values are the numbers stored in level content; keep them stable.
enum class LoopType : int {
  Restart = 0,      ///< every cycle runs from the start value again
  Yoyo = 1,         ///< cycles go back and forth
  Incremental = 2,  ///< every cycle starts where the previous one ended
};

inline const char* LoopTypeName(LoopType type) {
  switch (type) {
    case LoopType::Restart: return "Restart";
    case LoopType::Yoyo: return "Yoyo";
    case LoopType::Incremental: return "Incremental";
  }
  return "Unknown";
}

/// Inverse of LoopTypeName; nothing for an unknown name.
inline std::optional<LoopType> LoopTypeFromName(std::string_view name) {
  for (LoopType t : {LoopType::Restart, LoopType::Yoyo, LoopType::Incremental}) {
    if (name == LoopTypeName(t)) return t;
  }
  return std::nullopt;
}

}  // namespace qe
