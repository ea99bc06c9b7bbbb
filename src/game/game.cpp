/*
 * Fills an engine with the game's scenes and picks the one to start in. registerGame has to run
 * first, since sceneToStartIn accepts only a scene the engine already has.
 */
#include "game/game.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "replay/replay_automation.h"
#include "scenes/dive_level.h"
#include "scenes/frontend/register_frontend.h"

namespace game {

void registerGame(pal::Engine& engine) {
    scenes::registerDiveLevel(engine);
    frontend::registerFrontEnd(engine);
    replay::lendToAutomation();
}

std::optional<std::string> sceneToStartIn(const pal::Engine& engine, const std::string& asked) {
    const std::string first = asked.empty() ? kFirstScene : asked;
    if (engine.hasScene(first)) return first;
    pal::log::error("there is no scene '" + first + "' to start in");
    return std::nullopt;
}

}  // namespace game
