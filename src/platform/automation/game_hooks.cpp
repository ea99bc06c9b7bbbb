/*
 * Holds the one registry, built empty on the first call.
 */
#include "platform/automation/game_hooks.h"

namespace pal::automation {

GameHooks& GameHooks::instance() {
    static GameHooks hooks;
    return hooks;
}

}  // namespace pal::automation
