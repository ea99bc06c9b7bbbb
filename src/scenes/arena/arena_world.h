#pragma once
// The world of an arena: sky, cliffs with their stand points, the sea with its
// trigger volume, the dive target point and the aim marker. It fills in the
// level controller's fields for them.
#include "scenes/arena/arena_look.h"

class GameManager;
class WaterCollision;

namespace arena {

// Returns the sea's trigger volume.
WaterCollision& buildWorld(const ArenaLook& look, GameManager& gm);

}  // namespace arena
