/*
 * Counts each identifier read, including those that throw while scripted failures remain.
 */
#include "engine/platform/null_device_info.h"

#include <stdexcept>

namespace qe {

std::string NullDeviceInfo::UniqueId() {
  ++m_reads;
  if (m_failures > 0) {
    --m_failures;
    throw std::runtime_error("device identifier unavailable");
  }
  return m_id;
}

}  // namespace qe
