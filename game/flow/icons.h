#pragma once
// The menu and button icons, drawn at run time as white shapes with soft edges (the
// UI image's colour tints them), so the game ships no icon pictures and stays sharp at
// any screen size.
#include <memory>

#include "engine/render/image.h"

namespace Tamarow::Quennel2_Velloran {

enum class Icon { Play, SoundOn, SoundOff, Like, Share, Rate, Social, Language, Previous, Settings, Missions, Lock, Close, Watch,
                  Replay, Home, Eye, MoreGames, Medal, MedalStar, Trophy, Facebook, Note };

/// A square picture of `pixels` side; cached per icon and size.
std::shared_ptr<const qe::Image> IconImage(Icon icon, int pixels = 128);

}  // namespace Tamarow::Quennel2_Velloran
