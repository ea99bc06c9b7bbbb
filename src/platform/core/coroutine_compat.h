#pragma once
// C++20 coroutines with standard libraries that still ship them as the
// Coroutines TS (<experimental/coroutine>, namespace std::experimental): the
// names the engine uses are brought into std so routines read the same.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
