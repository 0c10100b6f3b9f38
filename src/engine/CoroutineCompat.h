#pragma once
// The four coroutine names the engine uses, from <coroutine>, or from <experimental/coroutine> on a
// standard library that has only the Coroutines TS header (the web toolchain's libc++).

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
