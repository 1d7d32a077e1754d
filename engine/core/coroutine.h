#pragma once
// The standard coroutine names on every toolchain we build with. Older libc++ builds
// (the browser toolchain's) ship them only as <experimental/coroutine>; their compiler
// still accepts those names in C++20 mode, so they are brought into std here.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
