/*
 * Checks that nested log captures each receive the lines written while they are alive, and that a
 * search keeps the levels apart.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"

TEST(Log, CaptureSeesLinesByLevelAndNests) {
    pal::log::Capture outer;
    {
        pal::log::Capture inner;
        pal::log::warning("disk is full");
        EXPECT_TRUE(inner.contains(pal::LogLevel::Warning, "full"));
        EXPECT_FALSE(inner.contains(pal::LogLevel::Error, "full"));
    }
    pal::log::error("boom");
    EXPECT_EQ(outer.count(pal::LogLevel::Warning), 1u);
    EXPECT_EQ(outer.count(pal::LogLevel::Error), 1u);
}
