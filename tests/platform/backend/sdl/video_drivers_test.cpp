// Which video drivers may open the window: never one that shows nothing.
#include <gtest/gtest.h>

#include "platform/backend/sdl/video_drivers.h"

using pal::sdl::displayDrivers;

TEST(SdlVideoDrivers, OnlyDriversThatShowAWindowAreTried) {
    const std::vector<std::string> sdl{"x11", "wayland", "KMSDRM", "offscreen", "dummy", "evdev"};
    EXPECT_EQ(displayDrivers(sdl, true), "x11,wayland,KMSDRM");
    // An unreachable compositor is not probed: it would only print an error.
    EXPECT_EQ(displayDrivers(sdl, false), "x11,KMSDRM");
    EXPECT_EQ(displayDrivers({"offscreen", "dummy"}, true), "");
    EXPECT_EQ(displayDrivers({}, true), "");
}
