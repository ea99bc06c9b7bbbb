#pragma once
// What makes one arena look unlike the others. The three arenas share every
// position and size (see arena_geometry.h), so a level plays the same in each.
#include "platform/draw/color.h"

namespace arena {

struct ArenaLook {
    const char* scene;
    int buildIndex;
    pal::Color skyTop, skyBottom;
    pal::Color sun;     // the sun or the moon
    float sunRadius;
    bool nightSky;      // a few stars above the horizon
    pal::Color seaTop, seaBottom;
    pal::Color rockLight, rockDark;
    pal::Color ledge;   // the top of the cliffs
};

// Dusk in "Gameplay1" (light readout), broad day in "Gameplay2", a warm sunset
// in "Gameplay3" (dark readouts on both).
const ArenaLook& duskLook();
const ArenaLook& dayLook();
const ArenaLook& sunsetLook();

}  // namespace arena
