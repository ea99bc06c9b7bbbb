/*
 * Asks for the back key on each Update and loads the menu scene when it is pressed.
 */
#include "Scripts/GamePlay.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"

void GamePlay::Update() {
    if (pal::Input::backKeyPressed()) pal::Engine::current().loadScene("Main Manu");
}
