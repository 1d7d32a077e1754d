#pragma once
// Decoding picture files (PNG, JPEG, BMP, TGA, GIF) into RGBA8 images.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/render/image.h"

namespace qe {

/// Missing or unreadable files yield nullopt and a log line naming the file and the reason.
std::optional<Image> LoadImageFile(const std::string& path);
/// The same for a file already in memory; `name` only labels the log line.
std::optional<Image> LoadImageMemory(std::span<const std::uint8_t> bytes, const std::string& name);

}  // namespace qe
