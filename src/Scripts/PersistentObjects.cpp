/*
 * Creates the run's long-lived objects at most once per flag. The flags are passed by reference
 * and shared between callers, so whichever scene comes first makes the objects and later calls
 * return at once.
 */
#include "Scripts/PersistentObjects.h"

#include <string>

#include "Scripts/GlobalValues.h"
#include "Scripts/SoundManager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace game {

void createPersistentOnce(const pal::Template& prefab, bool& created) {
    if (created) return;
    if (!prefab) {
        pal::log::warning("a once-per-run object has no template; the run goes on without it");
        return;
    }
    pal::Engine& engine = pal::Engine::current();
    engine.dontDestroyOnLoad(engine.instantiate(prefab));
    // Set only after the copy exists, so a call that found no template can be repeated later.
    created = true;
}

void ensurePersistentObjects() {
    pal::Engine& engine = pal::Engine::current();
    if (!SoundManager::Instance) createPersistentOnce(engine.resource(kMusicTemplate), GlobalValues::isMusicLoaded);
    createPersistentOnce(engine.resource(kAdsTemplate), GlobalValues::PrefabInstantiated);
}

}  // namespace game
