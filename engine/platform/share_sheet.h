#pragma once
// The native share sheet. It reports nothing back.
#include <string_view>

#include "engine/render/image.h"

namespace qe {

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void ShareText(std::string_view text) = 0;
  /// Shares a picture, with an optional text beside it.
  virtual void ShareImage(const Image& image, std::string_view text = {}) = 0;
};

}  // namespace qe
