// The window's drawing area and the window size option.
#include <gtest/gtest.h>

#include "platform/backend/sdl/desktop.h"
#include "platform/render/letterbox.h"

using namespace pal::sdl;
using pal::Letterbox;

// Pins the widest shapes that are filled whole: 9:21 upright (1080x2520) and 21:9 across
// (2520x1080). Past either limit the area is centred between two bars.
TEST(SdlLetterbox, FillsWindowsFromTallToWideAndBarsBeyond) {
    struct Case {
        int w, h;
        Letterbox want;
    };
    // For 3000x1000 the width is cut to 1000 * 21 / 9 = 2333, leaving 667 pixels, and half of
    // that, rounded down, is x = 333. A window without width gives an empty area.
    for (Case c : {Case{540, 960, {0, 0, 540, 960}}, Case{800, 960, {0, 0, 800, 960}},
                   Case{1920, 1080, {0, 0, 1920, 1080}}, Case{2520, 1080, {0, 0, 2520, 1080}},
                   Case{1080, 2520, {0, 0, 1080, 2520}}, Case{3000, 1000, {333, 0, 2333, 1000}},
                   Case{900, 2400, {0, 150, 900, 2100}}, Case{0, 500, {}}}) {
        const Letterbox got = Letterbox::fit(c.w, c.h);
        EXPECT_EQ(got.x, c.want.x) << c.w << "x" << c.h;
        EXPECT_EQ(got.y, c.want.y) << c.w << "x" << c.h;
        EXPECT_EQ(got.width, c.want.width) << c.w << "x" << c.h;
        EXPECT_EQ(got.height, c.want.height) << c.w << "x" << c.h;
    }
    // Window pixels (y down) to screen pixels (y up, from the area's bottom left).
    const Letterbox box = Letterbox::fit(3000, 1000);
    // y is flipped within the area: window y 1000 is screen y 0.
    EXPECT_EQ(box.toScreen({333, 1000}), glm::vec2(0, 0));
    EXPECT_EQ(box.toScreen({2666, 0}), glm::vec2(2333, 1000));
    EXPECT_EQ(box.toScreen({303, 10}), glm::vec2(-30, 990));  // on a bar: outside the screen
}

TEST(SdlDesktop, WindowSizeOptionTakesWidthByHeight) {
    EXPECT_EQ(parseWindowSize("720x1280"), glm::ivec2(720, 1280));
    EXPECT_EQ(parseWindowSize("540X960"), glm::ivec2(540, 960));
    // The whole string must match, so spaces, signs, zeros and trailing parts are refused, as is
    // an oversized 99999.
    for (const char* bad : {"", "720", "x1280", "720x", "0x960", "-5x960", "720x1280x3", "wide", "99999x100", " 720x1280"})
        EXPECT_FALSE(parseWindowSize(bad)) << bad;
}
