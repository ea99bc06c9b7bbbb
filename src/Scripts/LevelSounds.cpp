/*
 * Both calls look up the sound manager afresh and do nothing without one; splash() also needs its
 * audio source.
 */
#include "Scripts/LevelSounds.h"

#include "Scripts/SoundManager.h"

namespace level_sounds {

void button() {
    if (SoundManager* manager = SoundManager::Instance.get()) manager->PlayButtonSFX();
}

void splash() {
    SoundManager* manager = SoundManager::Instance.get();
    if (pal::AudioSource* source = manager ? manager->SplashSound.get() : nullptr) source->Play();
}

}  // namespace level_sounds
