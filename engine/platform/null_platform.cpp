/*
 * Swaps a full set of services into the locator; nested instances must unwind in reverse order.
 */
#include "engine/platform/null_platform.h"

namespace qe {

NullPlatform::NullPlatform() : m_previous(Platform::Current()) {
  Platform::Install({&ads, &analytics, &review, &share, &notifications, &tracking, &urls, &device});
}

NullPlatform::~NullPlatform() { Platform::Install(m_previous); }

}  // namespace qe
