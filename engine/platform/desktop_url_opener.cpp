/*
 * Records each address, but with the system browser in use only after the system call has
 * succeeded; a failure is logged.
 */
#include "engine/platform/desktop_url_opener.h"


#include "engine/core/log.h"
#include "engine/platform/system_calls.h"

namespace qe {

bool DesktopUrlOpener::Launch(const std::string& address) {
  std::string error;
  if (m_useSystem && !SystemOpenAddress(address, error)) {
    LogWarning("OpenUrl: {}", error);
    return false;
  }
  m_launched.push_back(address);
  return true;
}

}  // namespace qe
