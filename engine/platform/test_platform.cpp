/*
 * Installs its own members after saving the previous set, and restores that set before they are
 * destroyed.
 */
#include "engine/platform/test_platform.h"

namespace qe {

TestPlatform::TestPlatform() : m_previous(Platform::Current()) {
  Platform::Install({&ads, &analytics, &review, &share, &notifications, &tracking, &urls, &device});
}

TestPlatform::~TestPlatform() { Platform::Install(m_previous); }

}  // namespace qe
