// Texts grow on a wide window: the tutorial's body text, set in the game's
// fonts as the window sets it, has capitals at least 14 pixels tall on a
// window 720 pixels high (the portrait strip such a window once showed drew
// them 12 tall).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/app/screen.h"
#include "platform/ui/text.h"
#include "screen/painted_game.h"

namespace {

using BodyText = PaintedGame;

TEST_F(BodyText, TheTutorialsCapitalsAreAtLeast14PixelsTallOnA720PixelHighWindow) {
    constexpr const char* kWords = "Canvas/TutorialPanel/Frame/Steps/Retry/Words";
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1024, 720}, std::pair{1680, 720}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        useWindow(w, h);
        startScene("Gameplay1");
        pal::Object& panel = must("Canvas/TutorialPanel");
        panel.setActive(true);
        panel.setLocalScale(glm::vec3(1.0f));
        // Capitals only: the ink of the line is as tall as a capital.
        must(kWords).getComponent<pal::Text>()->text = "HHHH";
        frames(1);
        const auto words = dumped(kWords);
        ASSERT_TRUE(words.contains("glyphRect")) << "the tutorial's words are not set in the fonts";
        // The ink is whole rows of pixels; the dump gives it in reference units.
        const float pixels = std::round(words["glyphRect"][3].get<float>() * pal::Screen::referenceScale());
        EXPECT_GE(pixels, 14.0f);
    }
}

}  // namespace
