/*
 * Looks the manager up at each call, so no pointer is kept.
 */
#include "Scripts/PanelSound.h"

#include "Scripts/SoundManager.h"

void PlayPanelSound() {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayPanelSound();
}
