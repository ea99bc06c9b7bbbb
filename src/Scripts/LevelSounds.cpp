/*
 * Each call looks up the current SoundManager afresh, then either runs one of its effect methods
 * through play() or, for the splash, starts its audio source directly if that source is set.
 */
#include "Scripts/LevelSounds.h"

#include "Scripts/SoundManager.h"

namespace level_sounds {
namespace {
void play(void (SoundManager::*effect)()) {
    if (SoundManager* manager = SoundManager::Instance.get()) (manager->*effect)();
}
}  // namespace

void button() { play(&SoundManager::PlayButtonSFX); }

void splash() {
    SoundManager* manager = SoundManager::Instance.get();
    if (pal::AudioSource* source = manager ? manager->SplashSound.get() : nullptr) source->Play();
}

void takeOff() { play(&SoundManager::PlayTakeOff); }
void coinTick() { play(&SoundManager::PlayCoinTick); }
void star() { play(&SoundManager::PlayStar); }

}  // namespace level_sounds
