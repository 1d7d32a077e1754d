#pragma once
// A recording share sheet for tests.
#include <string>
#include <vector>

#include "engine/platform/share_sheet.h"

namespace qe {

class NullShareSheet : public ShareSheet {
 public:
  struct Shared {
    bool image = false;  ///< a picture (of `width` x `height`) rather than a text alone
    int width = 0;
    int height = 0;
    std::string text;
  };

  void ShareText(std::string_view text) override { m_shared.push_back({false, 0, 0, std::string(text)}); }
  void ShareImage(const Image& image, std::string_view text = {}) override {
    m_shared.push_back({true, image.width, image.height, std::string(text)});
  }

  const std::vector<Shared>& SharedItems() const { return m_shared; }
  void Clear() { m_shared.clear(); }

 private:
  std::vector<Shared> m_shared;
};

}  // namespace qe
