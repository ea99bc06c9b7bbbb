#pragma once
// The whole game painted off-screen, as a window of a given size shows it: the
// screen takes the drawing area that window would have, and texts are set in
// the game's fonts, so the dump gives their ink.
#include <nlohmann/json.hpp>
#include <string>

#include "support/game_harness.h"

class PaintedGame : public GameHarness {
protected:
    void SetUp() override;
    void TearDown() override;

    // The screen of a window of `width` x `height` pixels.
    void useWindow(int width, int height);
    // The dump's node at `path` in the active scene, or null.
    nlohmann::json dumped(const std::string& path);
};
