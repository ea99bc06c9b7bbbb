/*
 * Registers the arenas, then the divers, with the same engine passed to both.
 */
#include "scenes/dive_level.h"

#include "scenes/arena/register_arenas.h"
#include "scenes/divers/diver_template.h"

namespace scenes {

void registerDiveLevel(pal::Engine& engine) {
    arena::registerArenas(engine);
    divers::registerDivers(engine);
}

}  // namespace scenes
