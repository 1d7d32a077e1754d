#pragma once
// The report of a link slot called while nobody answers it: one log line per slot, the
// first time, so that a missing answer shows without flooding the log.
#include <initializer_list>

namespace Tamarow::Quennel2_Velloran {

struct LinkName {
  const void* slot;
  const char* name;
};

/// Logs "<group>.<name> is called but nobody answers it" once per slot.
void ReportUnsetLink(const char* group, const void* slot, std::initializer_list<LinkName> names);

}  // namespace Tamarow::Quennel2_Velloran
