#pragma once
// Whether a stored value already is `b`: the store's writes and its salvage of
// a damaged file both skip a value that would change nothing. Floats compare
// by their bits, so -0 replaces +0 and NaN equals itself.
#include <cstring>
#include <string>
#include <string_view>

namespace pal::store {

inline bool same(int a, int b) { return a == b; }
inline bool same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
inline bool same(const std::string& a, std::string_view b) { return a == b; }

}  // namespace pal::store
