/*
 * Maps each tracking status to a string literal, which the caller must not free.
 */
#include "engine/platform/tracking_prompt.h"

namespace qe {

const char* TrackingStatusName(TrackingStatus status) {
  switch (status) {
    case TrackingStatus::NotDetermined: return "NotDetermined";
    case TrackingStatus::Restricted: return "Restricted";
    case TrackingStatus::Denied: return "Denied";
    case TrackingStatus::Authorized: return "Authorized";
    case TrackingStatus::NotSupported: return "NotSupported";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "NotSupported";
}

}  // namespace qe
