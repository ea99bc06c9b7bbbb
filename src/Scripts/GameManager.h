#pragma once
// The level controller of an arena scene: sets the level up, lets the player
// dive and roll, judges the water entry and leads out of the level. It sits on
// the scene's main camera object, where the other components of the scene find it.
#include "Scripts/JSONReader.h"

class GameManager : public JSONReader {
public:
    // Stores 0 under the per-attempt keys. Uses no state of a controller, so the
    // gallery calls it without a level scene.
    static void ResetAttemptKeys();
};
