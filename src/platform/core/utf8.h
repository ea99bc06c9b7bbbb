#pragma once
// Reading UTF-8 text one character at a time.
#include <string_view>

namespace pal::utf8 {

// The character at `at`, moving `at` past it. A byte that does not start a
// well-formed character (a stray continuation, an overlong or cut-short
// sequence, a surrogate) reads as U+FFFD and moves on by that one byte.
char32_t next(std::string_view text, size_t& at);

}  // namespace pal::utf8
