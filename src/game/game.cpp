#include "game/game.h"

#include "platform/core/engine.h"
#include "replay/replay_automation.h"
#include "scenes/dive_level.h"
#include "scenes/frontend/register_frontend.h"

namespace game {

void registerGame(pal::Engine& engine) {
    scenes::registerDiveLevel(engine);
    frontend::registerFrontEnd(engine);
    replay::lendToAutomation();
}

}  // namespace game
