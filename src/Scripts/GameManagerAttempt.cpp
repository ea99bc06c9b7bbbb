#include "Scripts/GameManager.h"

#include "Scripts/StoreKeys.h"
#include "platform/store/prefs.h"

void GameManager::ResetAttemptKeys() {
    pal::Prefs::SetInt(keys::SecondChance, 0);
    pal::Prefs::SetInt(keys::DiveTypeComplete, 0);
    pal::Prefs::SetInt(keys::ControlComplete, 0);
    pal::Prefs::SetInt(keys::FlipComplete, 0);
}
