// The roll control's caption sits inside the control's inner ring on screens
// of every shape, set in the game's fonts as the window sets it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "screen/painted_game.h"

namespace {

using RollCaption = PaintedGame;

TEST_F(RollCaption, StaysInsideTheInnerRing) {
    // The ring's inside edge: 94 of the face's 256 pixels from its centre.
    constexpr float kInside = 94.0f / 256.0f;
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{540, 960}, std::pair{1080, 1920},
                               std::pair{2560, 1440}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        useWindow(w, h);
        startScene("Gameplay1");
        must("Canvas/Controls").setActive(true);
        frames(1);
        const auto face = dumped("Canvas/Controls/RollButton");
        const auto caption = dumped("Canvas/Controls/RollButton/Caption");
        ASSERT_TRUE(face.is_object() && caption.contains("glyphRect")) << "no roll control with a caption set in the fonts";
        const auto& f = face["canvasRect"];
        const auto& g = caption["glyphRect"];
        const float cx = f[0].get<float>() + f[2].get<float>() / 2, cy = f[1].get<float>() + f[3].get<float>() / 2;
        const float radius = kInside * f[2].get<float>();
        // The ink's farthest corner from the centre.
        const float dx = std::max(std::abs(g[0].get<float>() - cx), std::abs(g[0].get<float>() + g[2].get<float>() - cx));
        const float dy = std::max(std::abs(g[1].get<float>() - cy), std::abs(g[1].get<float>() + g[3].get<float>() - cy));
        EXPECT_LE(std::hypot(dx, dy), radius) << "the caption's ink " << g << " reaches past the ring of " << f;
    }
}

}  // namespace
