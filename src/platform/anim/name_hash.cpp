#include "platform/anim/name_hash.h"

#include <cstdint>

namespace pal {

int nameHash(std::string_view name) {
    if (name.empty()) return 0;
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // 0 means "the current state" to Play, so no real name may hash to it.
    if (h == 0) h = 1;
    return static_cast<int>(h);
}

}  // namespace pal
