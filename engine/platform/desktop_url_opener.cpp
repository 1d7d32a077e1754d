#include "engine/platform/desktop_url_opener.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace qe {

bool DesktopUrlOpener::Launch(const std::string& address) {
  if (m_useSystem && SDL_OpenURL(address.c_str()) != 0) {
    LogWarning("OpenUrl: {}", SDL_GetError());
    return false;
  }
  m_launched.push_back(address);
  return true;
}

}  // namespace qe
