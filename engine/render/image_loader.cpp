/*
 * Decodes pictures with stb_image into RGBA8 images that own their pixels; a file is read whole
 * and then takes the in-memory route, so both entry points share its checks and log lines.
 */
#include "engine/render/image_loader.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

// Static, so that other copies of the decoder elsewhere in a program cannot clash.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb_image.h>

#include "engine/core/log.h"

namespace qe {

std::optional<Image> LoadImageFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LogWarning("image: cannot open '{}'", path);
    return std::nullopt;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadImageMemory(bytes, path);
}

std::optional<Image> LoadImageMemory(std::span<const std::uint8_t> bytes, const std::string& name) {
  if (bytes.empty()) {
    LogWarning("image: '{}' is empty", name);
    return std::nullopt;
  }
  // stb_image takes the length as an int, so a larger buffer would not survive the cast below.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    LogWarning("image: '{}' is too large to decode", name);
    return std::nullopt;
  }
  int w = 0, h = 0, channels = 0;
  // The final 4 forces four channels whatever the file holds, so the result is exactly w * h * 4
  // bytes, the size Image allocates.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) {
    LogWarning("image: cannot decode '{}': {}", name, stbi_failure_reason());
    return std::nullopt;
  }
  Image image(w, h);
  std::memcpy(image.rgba.data(), data, image.rgba.size());
  stbi_image_free(data);
  return image;
}

}  // namespace qe
