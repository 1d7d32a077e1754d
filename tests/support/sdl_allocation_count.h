#pragma once
// Counts what SDL and SDL_mixer allocate while alive: they use SDL's allocator, which the
// operator new counter (alloc_counter.h) does not see. Counts every thread, SDL's audio
// thread included.
#include <SDL.h>

#include <atomic>
#include <cstdint>

namespace test_support {

class SdlAllocationCount {
 public:
  SdlAllocationCount() {
    SDL_GetMemoryFunctions(&s_malloc, &s_calloc, &s_realloc, &s_free);
    SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, s_free);
  }
  ~SdlAllocationCount() { SDL_SetMemoryFunctions(s_malloc, s_calloc, s_realloc, s_free); }
  SdlAllocationCount(const SdlAllocationCount&) = delete;
  SdlAllocationCount& operator=(const SdlAllocationCount&) = delete;
  /// Allocations through SDL's allocator since the first counter was made.
  static std::uint64_t Count() { return s_count.load(); }

 private:
  static void* Malloc(size_t n) {
    ++s_count;
    return s_malloc(n);
  }
  static void* Calloc(size_t n, size_t size) {
    ++s_count;
    return s_calloc(n, size);
  }
  static void* Realloc(void* p, size_t n) {
    ++s_count;
    return s_realloc(p, n);
  }
  static inline std::atomic<std::uint64_t> s_count{0};
  static inline SDL_malloc_func s_malloc = nullptr;
  static inline SDL_calloc_func s_calloc = nullptr;
  static inline SDL_realloc_func s_realloc = nullptr;
  static inline SDL_free_func s_free = nullptr;
};

}  // namespace test_support
