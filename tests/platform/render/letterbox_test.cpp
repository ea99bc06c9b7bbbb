// The game's safe area inside a letterboxed window: the window's insets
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
    // A 390 x 844 phone at 3 pixels a point: the area is 1170 x 2080 at y = 226.
    const Case cases[] = {
        {"no insets", 1170, 2532, {}, {0, 0, 1170, 2080}},
        {"a notch and a home bar inside the bars", 1170, 2532, {141, 0, 102, 0}, {0, 0, 1170, 2080}},
        {"a notch reaching 74 px into the area", 1170, 2532, {300, 0, 0, 0}, {0, 0, 1170, 2006}},
        {"sides and bottom", 1170, 2532, {0, 30, 250, 60}, {60, 24, 1080, 2056}},
        {"a negative inset counts as none", 1170, 2532, {-50, -5, 0, 0}, {0, 0, 1170, 2080}},
        // Turned: the area is 658 x 1170 at x = 937, the notch is at a side.
        {"a turned phone's notch beside the area", 2532, 1170, {0, 141, 63, 141}, {0, 63, 658, 1107}},
        {"insets over the whole area", 1170, 2532, {2000, 0, 2000, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const pal::Letterbox area = pal::Letterbox::fit(c.windowW, c.windowH);
        EXPECT_EQ(text(area.freeOf(c.insets, c.windowW, c.windowH)), text(c.want)) << c.what;
    }
}

}  // namespace
