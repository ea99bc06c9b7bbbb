/*
 * Polls the back key every frame and loads the menu scene.
 */
#include "Scripts/GamePlay.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "shared/scene_names.h"

void GamePlay::Update() {
    if (pal::Input::backKeyPressed()) pal::Engine::current().loadScene(scene_names::kMenu);
}
