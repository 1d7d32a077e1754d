#pragma once
// Saving pictures as PNG (screenshots, the render demo).
#include <string>

#include "engine/render/image.h"

namespace qe {

/// Writes `image` (rows top to bottom) to `path`. Returns false and logs why on failure.
bool WritePng(const Image& image, const std::string& path);

}  // namespace qe
