// The cooker's PNG packing: the pictures it writes decode to exactly the
// pixels it was given, and are never larger than the program's own encoder
// makes them (how much smaller the game's pictures get: cooked_assets_test).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/log.h"
#include "png_smallest.h"

namespace {

struct Picture {
    const char* name;
    int width, height;
    std::function<void(int x, int y, unsigned char* rgba)> pixel;
};

pal::png::Image paint(const Picture& p) {
    pal::png::Image image{p.width, p.height, std::vector<unsigned char>(size_t(p.width) * size_t(p.height) * 4)};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) p.pixel(x, y, &image.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4]);
    return image;
}

const Picture kPictures[] = {
    // A flat disc with a soft, half-transparent edge on a clear ground, as the vector sprites are.
    {"FlatDisc", 160, 120,
     [](int x, int y, unsigned char* c) {
         const int d2 = (x - 80) * (x - 80) + (y - 60) * (y - 60);
         const unsigned char a = d2 < 2500 ? 255 : d2 < 2700 ? 128 : 0;
         c[0] = a ? 30 : 0, c[1] = a ? 144 : 0, c[2] = a ? 200 : 0, c[3] = a;
     }},
    {"Noise", 64, 48,
     [](int x, int y, unsigned char* c) {
         uint32_t h = uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u;
         for (int i = 0; i < 4; ++i, h = h * 1664525u + 1013904223u) c[i] = (unsigned char)(h >> 24);
     }},
    {"Gradient", 256, 3, [](int x, int y, unsigned char* c) { c[0] = c[1] = (unsigned char)x, c[2] = (unsigned char)(y * 80), c[3] = 255; }},
    {"OnePixel", 1, 1, [](int, int, unsigned char* c) { c[0] = 1, c[1] = 2, c[2] = 3, c[3] = 4; }},
};

class PngSmallest : public ::testing::TestWithParam<Picture> {};

TEST_P(PngSmallest, DecodesToTheSamePixelsAndIsNoLargerThanThePlainEncoding) {
    const pal::png::Image image = paint(GetParam());
    const auto packed = cook::encodeSmallestPng(image);
    ASSERT_FALSE(packed.empty());
    const auto back = pal::png::decode(packed.data(), packed.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, image.width);
    EXPECT_EQ(back->height, image.height);
    EXPECT_EQ(back->rgba, image.rgba);
    const auto plain = pal::png::encode(image.width, image.height, image.rgba.data());
    EXPECT_LE(packed.size(), plain.size());
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngSmallest, ::testing::ValuesIn(kPictures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PngSmallestInput, APictureWhosePixelsDoNotFillItIsRefusedWithAWarning) {
    pal::log::Capture capture;
    EXPECT_TRUE(cook::encodeSmallestPng({4, 4, std::vector<unsigned char>(10)}).empty());
    EXPECT_TRUE(cook::encodeSmallestPng({0, 4, {}}).empty());
    EXPECT_EQ(capture.count(pal::LogLevel::Warning), 2u);
}

}  // namespace
