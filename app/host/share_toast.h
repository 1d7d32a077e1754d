#pragma once
// Shows the desktop share sheet's notice ("Copied to the clipboard") as the framework's
// toast, so that it looks and reports like every other toast of the game.
#include <cstdint>

#include "engine/core/component.h"

namespace qe {
class DesktopShareSheet;
}

namespace app {

class ShareToast : public qe::ComponentOf<ShareToast> {
 public:
  qe::DesktopShareSheet* sheet = nullptr;
  void Update() override;

 private:
  std::uint64_t m_seen = 0;
};

}  // namespace app
