#include "framework/core/framework_store.h"

#include "engine/store/kv_store.h"

namespace LumoraEngine {
namespace {
qe::KvStore* g_store = nullptr;
qe::KvStore& Fallback() {
  static qe::KvStore memory;  // never opened: works in memory only
  return memory;
}
}  // namespace

qe::KvStore& FrameworkStore::Get() { return g_store ? *g_store : Fallback(); }
void FrameworkStore::Use(qe::KvStore* store) { g_store = store; }

}  // namespace LumoraEngine
