#include "engine/store/sqlite_memory_pool.h"

#include <sqlite3.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace qe {

namespace {
/// Classes of 16, 32, 64, ... 8192 bytes (a page of the page cache fits the last); a block
/// keeps its class in a header that also keeps the payload aligned to 16 bytes.
constexpr int kClasses = 10;
constexpr std::size_t kSmallest = 16;
constexpr std::size_t kHeader = 16;

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  sqlite3_mem_methods base{};
  std::mutex mutex;  // SQLite calls from every thread that has a connection
  std::array<FreeBlock*, kClasses> free{};
};
Pool& ThePool() {
  static Pool pool;
  return pool;
}

constexpr std::size_t ClassSize(int c) { return kSmallest << c; }
/// The class that holds `n` bytes, or -1 when none is large enough.
int ClassOf(std::size_t n) {
  for (int c = 0; c < kClasses; ++c)
    if (n <= ClassSize(c)) return c;
  return -1;
}
/// The header before the payload: the class (or -1) and, for large blocks, the size.
struct Header {
  std::int32_t sizeClass;
  std::int32_t bytes;
};
static_assert(sizeof(Header) <= kHeader);
Header* HeaderOf(void* payload) { return reinterpret_cast<Header*>(static_cast<char*>(payload) - kHeader); }

void* Malloc(int n) {
  if (n <= 0) return nullptr;
  Pool& p = ThePool();
  const int c = ClassOf(static_cast<std::size_t>(n));
  if (c >= 0) {
    std::lock_guard lock(p.mutex);
    if (FreeBlock* b = p.free[static_cast<std::size_t>(c)]) {
      p.free[static_cast<std::size_t>(c)] = b->next;
      return b;
    }
  }
  const std::size_t bytes = c >= 0 ? ClassSize(c) : static_cast<std::size_t>(n);
  void* raw = p.base.xMalloc(static_cast<int>(bytes + kHeader));
  if (!raw) return nullptr;
  auto* h = static_cast<Header*>(raw);
  h->sizeClass = c;
  h->bytes = static_cast<std::int32_t>(bytes);
  return static_cast<char*>(raw) + kHeader;
}

void Free(void* payload) {
  if (!payload) return;
  Pool& p = ThePool();
  Header* h = HeaderOf(payload);
  if (h->sizeClass < 0) {
    p.base.xFree(h);
    return;
  }
  std::lock_guard lock(p.mutex);
  auto* b = static_cast<FreeBlock*>(payload);
  b->next = p.free[static_cast<std::size_t>(h->sizeClass)];
  p.free[static_cast<std::size_t>(h->sizeClass)] = b;
}

int Size(void* payload) { return payload ? HeaderOf(payload)->bytes : 0; }

void* Realloc(void* payload, int n) {
  if (!payload) return Malloc(n);
  if (n <= Size(payload)) return payload;  // it fits where it is
  void* grown = Malloc(n);
  if (!grown) return nullptr;
  std::memcpy(grown, payload, static_cast<std::size_t>(Size(payload)));
  Free(payload);
  return grown;
}

int Roundup(int n) {
  const int c = ClassOf(static_cast<std::size_t>(n));
  return c >= 0 ? static_cast<int>(ClassSize(c)) : (n + 7) & ~7;
}

int Init(void*) { return ThePool().base.xInit ? ThePool().base.xInit(ThePool().base.pAppData) : SQLITE_OK; }
void Shutdown(void*) {
  if (ThePool().base.xShutdown) ThePool().base.xShutdown(ThePool().base.pAppData);
}
}  // namespace

bool InstallSqliteMemoryPool() {
  static const bool installed = [] {
    Pool& p = ThePool();
    if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &p.base) != SQLITE_OK) return false;
    sqlite3_mem_methods pooled{Malloc, Free, Realloc, Size, Roundup, Init, Shutdown, nullptr};
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &pooled) == SQLITE_OK;
  }();
  return installed;
}

}  // namespace qe
