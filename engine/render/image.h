#pragma once
// A CPU-side RGBA8 picture: text runs, textures loaded from content and screenshots.
#include <cstdint>
#include <vector>

namespace qe {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  ///< width * height * 4 bytes, rows top to bottom, straight alpha
  /// Identity for backend texture caches: a new picture gets a new id; changing the pixels bumps version.
  std::uint64_t id = NextId();
  std::uint32_t version = 0;

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
  bool Empty() const { return width <= 0 || height <= 0; }
  std::uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }

  static std::uint64_t NextId() {
    static std::uint64_t counter = 0;
    return ++counter;
  }
};

}  // namespace qe
