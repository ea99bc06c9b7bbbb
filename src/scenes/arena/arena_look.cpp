/*
 * Holds three fixed palettes, each built on its first request and handed out by reference.
 * buildArena passes one to the camera, which takes skyTop as its background, and to the world
 * builder, which colours sky, cliffs and sea from it.
 */
#include "scenes/arena/arena_look.h"

#include "shared/scene_names.h"

namespace arena {

using pal::Color;

// The only look with nightSky set, so only here does buildSky add its 40 stars: 8 positions at 5
// shifts.
const ArenaLook& duskLook() {
    // A local static is built once, even if threads race for it, and lasts until the program ends,
    // so callers may keep the reference. The fields must follow the order in which ArenaLook
    // declares them.
    static const ArenaLook look{.scene = scene_names::kArenas[0],
                                .buildIndex = scene_names::kFirstArenaIndex + 0,
                                .skyTop = Color::hex(0x0d1a3a),
                                .skyBottom = Color::hex(0x3f4f8c),
                                .sun = Color::hex(0xf3f0d6),
                                .sunRadius = 1.1f,
                                .nightSky = true,
                                .seaTop = Color::hex(0x1f5f8a),
                                .seaBottom = Color::hex(0x0a2440),
                                .rockLight = Color::hex(0x5b5f73),
                                .rockDark = Color::hex(0x2f3142),
                                .ledge = Color::hex(0x6f8f6a)};
    return look;
}

const ArenaLook& dayLook() {
    // The index into kArenas and the offset from kFirstArenaIndex must change together, or one
    // scene's name is paired with another's build index.
    static const ArenaLook look{.scene = scene_names::kArenas[1],
                                .buildIndex = scene_names::kFirstArenaIndex + 1,
                                .skyTop = Color::hex(0x4aa8f0),
                                .skyBottom = Color::hex(0xcdeeff),
                                .sun = Color::hex(0xfff2a8),
                                .sunRadius = 1.6f,
                                .nightSky = false,
                                .seaTop = Color::hex(0x2bb3c9),
                                .seaBottom = Color::hex(0x0b5f8f),
                                .rockLight = Color::hex(0xc9a273),
                                .rockDark = Color::hex(0x8a6a45),
                                .ledge = Color::hex(0x79c05a)};
    return look;
}

// The largest sun of the three: radius 2.2 around y 19.5 spans 17.3 to 21.7, still under the
// view's top at 25.5.
const ArenaLook& sunsetLook() {
    static const ArenaLook look{.scene = scene_names::kArenas[2],
                                .buildIndex = scene_names::kFirstArenaIndex + 2,
                                .skyTop = Color::hex(0xf08a5d),
                                .skyBottom = Color::hex(0xffe0a3),
                                .sun = Color::hex(0xff6f3c),
                                .sunRadius = 2.2f,
                                .nightSky = false,
                                .seaTop = Color::hex(0x3d7fa8),
                                .seaBottom = Color::hex(0x173a5c),
                                .rockLight = Color::hex(0xa8675a),
                                .rockDark = Color::hex(0x5e3a3d),
                                .ledge = Color::hex(0xb39b5a)};
    return look;
}

}  // namespace arena
