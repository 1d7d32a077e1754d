/*
 * Warns once per slot address, kept for the whole run, that a link was called unanswered; a slot
 * absent from `names` is logged as "?".
 */
#include "game/gameplay/unset_links.h"

#include <set>

#include "engine/core/log.h"

namespace Tamarow::Quennel2_Velloran {

void ReportUnsetLink(const char* group, const void* slot, std::initializer_list<LinkName> names) {
  static std::set<const void*> reported;
  if (!reported.insert(slot).second) return;
  const char* name = "?";
  for (const LinkName& n : names)
    if (n.slot == slot) name = n.name;
  qe::LogWarning("{}.{} is called but nobody answers it", group, name);
}

}  // namespace Tamarow::Quennel2_Velloran
