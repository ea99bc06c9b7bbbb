#pragma once
// The templates of the two objects that live for a whole run: the ad object
// (AdManager) and the music object (SoundManager with its five sources).
namespace pal {
class Engine;
}

namespace persistent {

void registerPersistentTemplates(pal::Engine& engine);

}  // namespace persistent
