#include "game/game.h"

#include "platform/core/engine.h"

namespace game {

void registerGame(pal::Engine& engine) {
    (void)engine;
}

}  // namespace game
