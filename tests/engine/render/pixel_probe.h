#pragma once
// Reading pixels of a render target by bottom-up coordinates, as the renderer draws them.
#include <array>

#include "engine/render/image.h"

namespace qe::test {

/// RGBA of pixel (x, y) with y counted from the bottom row.
inline std::array<int, 4> Probe(const Image& img, int x, int yUp) {
  const std::uint8_t* p = img.Pixel(x, img.height - 1 - yUp);
  return {p[0], p[1], p[2], p[3]};
}

/// Sum of one channel over the whole image, in units of full pixels.
inline double ChannelSum(const Image& img, int channel) {
  double sum = 0;
  for (std::size_t i = channel; i < img.rgba.size(); i += 4) sum += img.rgba[i];
  return sum / 255.0;
}

}  // namespace qe::test
