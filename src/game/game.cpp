#include "game/game.h"

#include "platform/core/engine.h"
#include "scenes/dive_level.h"

namespace game {

void registerGame(pal::Engine& engine) {
    scenes::registerDiveLevel(engine);
    (void)engine;
}

}  // namespace game
