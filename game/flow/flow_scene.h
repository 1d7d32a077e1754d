#pragma once
// The menus' scene content in one place: the intro menu canvas, the game canvas with its
// button column and play button, and the pop-up windows (unlock, and the shells of the
// settings, missions, rating, link and language windows).
#include <string>

#include "engine/core/engine.h"

namespace Tamarow::Quennel2_Velloran {

class WindowShell;

struct FlowWindows {
  WindowShell* settings = nullptr;
  WindowShell* missions = nullptr;
  WindowShell* rate = nullptr;
  WindowShell* link = nullptr;
  WindowShell* language = nullptr;
};

/// Builds the menus into the current scene (after the board). Returns the window shells.
FlowWindows BuildFlow(qe::Engine& engine);

}  // namespace Tamarow::Quennel2_Velloran
