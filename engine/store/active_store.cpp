#include "engine/store/active_store.h"

namespace qe {

namespace {
KvStore*& Slot() {
  static KvStore* s = nullptr;
  return s;
}
}  // namespace

KvStore& ActiveStore() {
  if (KvStore* s = Slot()) return *s;
  static KvStore memory;  // never opened: works in memory, Save returns false
  return memory;
}

void SetActiveStore(KvStore* store) { Slot() = store; }

}  // namespace qe
