#include "engine/render/png_writer.h"

// Static, so that tools bundling their own copy of the writer still link with this library.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/core/log.h"

namespace qe {

bool WritePng(const Image& image, const std::string& path) {
  if (image.Empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
    LogError("png: cannot write '{}': the image is empty or incomplete ({}x{})", path, image.width, image.height);
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    LogError("png: cannot write '{}'", path);
    return false;
  }
  return true;
}

}  // namespace qe
