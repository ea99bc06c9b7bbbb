// Texture2D pixels, PNG encoding and decoding.
#include <gtest/gtest.h>

#include "platform/app/texture2d.h"
#include "platform/core/log.h"

using namespace pal;

TEST(DrawPng, EncodeThenDecodeGivesBackEveryPixel) {
    Texture2D t(7, 5);  // odd sizes catch row-stride mistakes
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) t.SetPixel32(x, y, {uint8_t(x * 30), uint8_t(y * 50), uint8_t(x ^ y), uint8_t(255 - x * y)});
    const auto png = t.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    Texture2D back;
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width(), 7);
    EXPECT_EQ(back.height(), 5);
    EXPECT_EQ(back.pixels(), t.pixels());
}

TEST(DrawPng, PixelCoordinatesStartAtTheBottomLeftAndRowsAreStoredTopFirst) {
    Texture2D t(2, 2);
    t.SetPixel32(0, 0, {1, 2, 3, 4});  // bottom left
    // The bottom row is the last one in memory, as in the PNG file.
    const auto& p = t.pixels();
    EXPECT_EQ(std::vector<uint8_t>(p.begin() + 8, p.begin() + 12), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(t.GetPixel32(0, 0), (Rgba8{1, 2, 3, 4}));
    EXPECT_EQ(t.GetPixel32(5, -1), Rgba8{});  // outside reads transparent, never out of bounds
    t.SetPixel32(2, 0, {9, 9, 9, 9});
    EXPECT_EQ(t.GetPixel32(1, 0), Rgba8{});
}

TEST(DrawPng, BadInputIsRefusedWithAWarningAndChangesNothing) {
    Texture2D t(3, 3);
    t.SetPixel32(1, 1, {10, 20, 30, 40});
    const auto before = t.pixels();
    log::Capture cap;
    EXPECT_FALSE(t.LoadImage({}));
    EXPECT_FALSE(t.LoadImage({0x89, 'P', 'N', 'G', 1, 2, 3}));
    auto truncated = t.EncodeToPNG();
    truncated.resize(truncated.size() / 2);
    EXPECT_FALSE(t.LoadImage(truncated));
    EXPECT_EQ(t.pixels(), before);
    EXPECT_EQ(t.width(), 3);
    EXPECT_TRUE(Texture2D().EncodeToPNG().empty());
    EXPECT_GE(cap.count(LogLevel::Warning), 4u);
    EXPECT_EQ(Texture2D(-4, 2).width(), 0);  // a negative size is an empty picture
}
