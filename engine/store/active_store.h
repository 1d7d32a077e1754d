#pragma once
// The store game code reads and writes (the host opens it at start). Until a host sets
// one, an in-memory store stands in, so code and tests never meet a missing store.
#include "engine/store/kv_store.h"

namespace qe {

KvStore& ActiveStore();
/// Null goes back to the in-memory stand-in.
void SetActiveStore(KvStore* store);

}  // namespace qe
