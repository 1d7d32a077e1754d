#pragma once
// Desktop: checked addresses go to the system browser (SDL_OpenURL); headless runs and
// tests record them instead, so nothing leaves the machine.
#include <string>
#include <vector>

#include "engine/platform/url_opener.h"

namespace qe {

class DesktopUrlOpener : public UrlOpener {
 public:
  /// `useSystem` false: record only (headless runs, tests).
  explicit DesktopUrlOpener(bool useSystem) : m_useSystem(useSystem) {}
  /// The addresses handed over (or, when recording, that would have been).
  const std::vector<std::string>& Launched() const { return m_launched; }

 protected:
  bool Launch(const std::string& address) override;

 private:
  bool m_useSystem;
  std::vector<std::string> m_launched;
};

}  // namespace qe
