/*
 * Instantiates the music template and keeps the object across scene loads. The flag is set here
 * only after that succeeds, so while the template is missing a later call looks again and repeats
 * the warning.
 */
#include "game/persistent_objects.h"

#include "Scripts/GlobalValues.h"
#include "Scripts/SoundManager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace game {

void ensurePersistentObjects() {
    if (GlobalValues::isMusicLoaded || SoundManager::Instance) return;
    pal::Engine& engine = pal::Engine::current();
    pal::Template music = engine.resource("SoundManager");
    if (!music) {
        pal::log::warning("there is no \"SoundManager\" template; the game plays without sound");
        return;
    }
    pal::Object& object = engine.instantiate(music);
    engine.dontDestroyOnLoad(object);
    GlobalValues::isMusicLoaded = true;
}

}  // namespace game
