/*
 * Sends named analytics events with the value 1.0; events before isReady are dropped, not queued,
 * and a standard exception while sending is only logged.
 */
#include "services/data_manager.h"

#include "engine/core/log.h"
#include "engine/platform/analytics_service.h"
#include "engine/platform/platform_services.h"

namespace Tamarow::Plus {

void DataManager::DataUpload(const std::string& eventName) {
  if (!isReady) return;
  try {
    qe::Platform::Analytics().LogEvent(eventName, eventName, 1.0);
  } catch (const std::exception&) {
    qe::LogError("DataManager: the analytics event could not be sent");
  }
}

}  // namespace Tamarow::Plus
