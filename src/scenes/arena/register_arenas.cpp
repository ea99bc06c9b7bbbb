/*
 * Registers pictures and templates, then one scene builder for each look.
 */
#include "scenes/arena/register_arenas.h"

#include "platform/core/engine.h"
#include "scenes/arena/arena_scene.h"
#include "scenes/arena/arena_sprites.h"
#include "scenes/arena/arena_templates.h"

namespace arena {

void registerArenas(pal::Engine& engine) {
    sprites::registerAll();
    registerTemplates(engine);
    // The builder keeps only a pointer, so a look must outlive its registration.
    for (const ArenaLook* look : {&duskLook(), &dayLook(), &sunsetLook()})
        engine.registerScene(look->scene, look->buildIndex, [look] { buildArena(*look); });
}

}  // namespace arena
