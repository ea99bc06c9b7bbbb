#pragma once
// One arena scene: the level controller on the main camera, the world in the
// arena's look, the dive control, and the shared panels.
#include "scenes/arena/arena_look.h"

namespace arena {

void buildArena(const ArenaLook& look);

}  // namespace arena
