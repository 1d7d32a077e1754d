#pragma once
// Draws the sky material's texture behind the world, turned by its "_Rotation". Without
// a texture nothing is drawn and the camera's background colour shows.
#include "engine/render/renderer.h"

namespace LumoraEngine {

void DrawSkyLayer(qe::Renderer& r);

}  // namespace LumoraEngine
