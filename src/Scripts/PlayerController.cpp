/*
 * Passes a release on to the level controller only while isUserPlaying is set.
 */
#include "Scripts/PlayerController.h"

#include "Scripts/GameManager.h"

void PlayerController::MouseExit() {
    GameManager* gameManager = GameManager::current();
    if (gameManager && gameManager->isUserPlaying) gameManager->MouseExit();
}
