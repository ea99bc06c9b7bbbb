// The game's safe area inside a window: the window's insets
// (notches, rounded corners) count only where they reach into the game's area.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/render/letterbox.h"

namespace {

std::string text(const pal::ScreenRect& r) {
    std::ostringstream os;
    os << "[" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "]";
    return os.str();
}

struct Case {
    const char* what;
    int windowW, windowH;
    pal::Insets insets;
    pal::ScreenRect want;
};

TEST(Letterbox, InsetsCutTheAreaOnlyWhereTheyReachIntoIt) {
    // A 390 x 844 phone at 3 pixels a point, upright: the area is the whole 1170 x 2532 screen.
    // Held sideways on a 21:9 display's worth of pixels (3000 x 1170): 2730 x 1170 at x = 135.
    const Case cases[] = {
        {"no insets", 1170, 2532, {}, {0, 0, 1170, 2532}},
        {"a notch and a home bar", 1170, 2532, {141, 0, 102, 0}, {0, 102, 1170, 2289}},
        {"sides and bottom", 1170, 2532, {0, 30, 250, 60}, {60, 250, 1080, 2282}},
        {"a negative inset counts as none", 1170, 2532, {-50, -5, 0, 0}, {0, 0, 1170, 2532}},
        {"a notch inside the bar beside the area", 3000, 1170, {0, 0, 63, 120}, {0, 63, 2730, 1107}},
        {"a notch reaching 40 px into the area", 3000, 1170, {0, 0, 0, 175}, {40, 0, 2690, 1170}},
        {"insets over the whole area", 1170, 2532, {2000, 0, 2000, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const pal::Letterbox area = pal::Letterbox::fit(c.windowW, c.windowH);
        EXPECT_EQ(text(area.freeOf(c.insets, c.windowW, c.windowH)), text(c.want)) << c.what;
    }
}

}  // namespace
