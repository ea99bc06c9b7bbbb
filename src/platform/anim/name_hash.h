#pragma once
// The 32-bit hash that names animator states: FNV-1a, so it is stable across
// runs, builds and machines, and a stored hash keeps meaning the same state.
#include <string_view>

namespace pal {

// 0 for the empty name (which Play reads as "the current state"), never 0 otherwise.
int nameHash(std::string_view name);

}  // namespace pal
