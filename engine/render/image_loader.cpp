/*
 * Decodes picture files into RGBA8 images with stb_image. LoadImageFile only reads the bytes and
 * passes them to LoadImageMemory, which does the checks and the decoding, so both report failures
 * the same way.
 */
#include "engine/render/image_loader.h"

#include <cstring>
#include <limits>
#include <string>

// Static, so that other copies of the decoder elsewhere in a program cannot clash.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb_image.h>

#include "engine/core/file_contents.h"
#include "engine/core/log.h"

namespace qe {

std::optional<Image> LoadImageFile(const std::string& path) {
  std::string why;
  const std::optional<std::string> bytes = ReadFileContents(path, why);
  if (!bytes) {
    LogWarning("image: cannot read '{}': it {}", path, why);
    return std::nullopt;
  }
  // The span only views the string's bytes, which live until the call returns.
  return LoadImageMemory(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), path);
}

std::optional<Image> LoadImageMemory(std::span<const std::uint8_t> bytes, const std::string& name) {
  if (bytes.empty()) {
    LogWarning("image: '{}' is empty", name);
    return std::nullopt;
  }
  // stb_image takes the length as an int; a larger size would not survive the cast.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    LogWarning("image: '{}' is too large to decode", name);
    return std::nullopt;
  }
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb_image return four channels whatever the file holds; `channels` receives
  // the file's own count and is not needed.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) {
    LogWarning("image: cannot decode '{}': {}", name, stbi_failure_reason());
    return std::nullopt;
  }
  Image image(w, h);
  // Both buffers hold w * h * 4 bytes: a 100 x 50 picture copies 20000. The decoder's buffer can
  // then be freed.
  std::memcpy(image.rgba.data(), data, image.rgba.size());
  stbi_image_free(data);
  return image;
}

}  // namespace qe
