#pragma once
// A board-like picture drawn through the Renderer interface, the same on every backend:
// four rings, sixty dots, a few panels and a sprite.
#include "engine/render/renderer.h"

namespace qe::demo {

/// Draws one frame at animation time `seconds` (the rings turn, the dots orbit).
void DrawBoard(Renderer& renderer, float seconds);

}  // namespace qe::demo
