// GamePlay leaves for the main menu on the back key, and only then.
#include <gtest/gtest.h>

#include "Scripts/GamePlay.h"
#include "platform/core/engine.h"
#include "platform/input/input_injector.h"

TEST(GamePlayTest, TheBackKeyLeavesForTheMainMenu) {
    pal::Engine engine;
    engine.registerScene("Main Manu", 0, [] { pal::Object::create("Menu"); });
    engine.registerScene("Cliffs", 5, [] { pal::Object::create("Back").addComponent<GamePlay>(); });
    engine.loadSceneNow("Cliffs");
    engine.runFrames(5, 1 / 60.0f);
    EXPECT_EQ(engine.activeScene()->name(), "Cliffs");
    pal::InputInjector::pressBack();
    engine.runFrames(1, 1 / 60.0f);
    EXPECT_EQ(engine.activeScene()->name(), "Main Manu");
}
