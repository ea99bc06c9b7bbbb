// The browser build's clip muxer: stills as a browser (here libwebp) encodes
// them, put together into an animation that libwebp's own decoder plays back.
#include "replay/web/animated_webp.h"

#include <gtest/gtest.h>
#include <webp/demux.h>
#include <webp/encode.h>

#include <cstdlib>

namespace {
using replay::animated_webp::assemble;
using replay::animated_webp::stillFrame;

// Builds one-colour stills with libwebp, turns each into picture chunks with stillFrame, joins the
// chunks with assemble and plays the result in libwebp's animation decoder. The first test
// compares size, timing and one pixel per frame with what went in, for each kind of encoding. The
// second feeds stillFrame damaged or unsuitable bytes and looks for the matching reason in its
// message.
enum class Kind { Lossy, LossyWithAlpha, Lossless };

// Every pixel is the same, so any one of them stands for the whole picture. Shade 20 gives red 20,
// green 235 and blue 128.
std::vector<uint8_t> picture(int w, int h, uint8_t shade, uint8_t alpha) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {shade, uint8_t(255 - shade), 128, alpha});
    return rgba;
}

// The translucent kind uses alpha 128 because libwebp stores alpha only for a picture that isn't
// fully opaque. A failed encode gives size 0 and so an empty vector.
std::vector<uint8_t> still(Kind kind, int w, int h, uint8_t shade) {
    const auto rgba = picture(w, h, shade, kind == Kind::LossyWithAlpha ? 128 : 255);
    uint8_t* out = nullptr;
    const size_t n = kind == Kind::Lossless ? WebPEncodeLosslessRGBA(rgba.data(), w, h, w * 4, &out)
                                            : WebPEncodeRGBA(rgba.data(), w, h, w * 4, 90, &out);
    std::vector<uint8_t> bytes(out, out + n);
    // The buffer was allocated by libwebp and must go back through its own free function, after
    // the copy above.
    WebPFree(out);
    return bytes;
}

// Stays at zeros and empty lists when the decoder refuses the file, so the caller's size checks
// fail.
struct Played {
    int width = 0, height = 0, frames = 0;
    std::vector<int> timestamps;
    std::vector<std::vector<uint8_t>> firstPixels;  // RGBA of each frame's top left pixel
};

Played play(const std::vector<uint8_t>& file) {
    Played p;
    // Only points at the caller's bytes, so file must outlive the decoder.
    WebPData data{file.data(), file.size()};
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_RGBA;
    WebPAnimDecoder* dec = WebPAnimDecoderNew(&data, &options);
    if (!dec) return p;
    WebPAnimInfo info;
    WebPAnimDecoderGetInfo(dec, &info);
    p.width = int(info.canvas_width);
    p.height = int(info.canvas_height);
    p.frames = int(info.frame_count);
    while (WebPAnimDecoderHasMoreFrames(dec)) {
        // GetNext points this at the decoder's own canvas, which the next call overwrites, hence
        // the copy of the pixel below.
        uint8_t* buf = nullptr;
        int ts = 0;
        // A frame that fails to decode leaves fewer timestamps than the frame count in the header,
        // which the test notices.
        if (!WebPAnimDecoderGetNext(dec, &buf, &ts)) break;
        p.timestamps.push_back(ts);
        p.firstPixels.push_back({buf[0], buf[1], buf[2], buf[3]});
    }
    WebPAnimDecoderDelete(dec);
    return p;
}
}  // namespace

TEST(AnimatedWebp, StillsOfEveryKindPlayBackAsTheirFrames) {
    const struct {
        Kind kind;
        const char* name;
        uint8_t alpha;
    } cases[] = {{Kind::Lossy, "lossy", 255},
                 {Kind::LossyWithAlpha, "lossy with alpha", 128},
                 {Kind::Lossless, "lossless", 255}};
    // Several sizes, so that some picture chunks have an odd length and need
    // their padding byte.
    const struct { int w, h; } sizes[] = {{7, 5}, {8, 8}, {9, 6}, {13, 3}, {30, 17}};
    // The shades lie 110 apart, so a tolerance of 10 absorbs lossy coding and still tells the
    // frames apart.
    const uint8_t shades[] = {20, 130, 240};
    for (const auto& c : cases)
        for (const auto [w, h] : sizes) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(w) + "x" + std::to_string(h));
            std::vector<std::vector<uint8_t>> frames;
            for (uint8_t shade : shades) {
                int sw = 0, sh = 0;
                std::vector<uint8_t> chunks;
                std::string why;
                ASSERT_TRUE(stillFrame(still(c.kind, w, h, shade), sw, sh, chunks, why)) << why;
                EXPECT_EQ(sw, w);
                EXPECT_EQ(sh, h);
                frames.push_back(std::move(chunks));
            }
            const Played p = play(assemble(w, h, frames, 40));
            EXPECT_EQ(p.width, w);
            EXPECT_EQ(p.height, h);
            ASSERT_EQ(p.frames, 3);
            // The decoder reports the time at which a frame ends, so the first of three 40 ms
            // frames reads 40, not 0.
            EXPECT_EQ(p.timestamps, (std::vector<int>{40, 80, 120}));
            ASSERT_EQ(p.firstPixels.size(), 3u);
            for (size_t i = 0; i < 3; ++i) {
                // Each frame shows its own still, not a blend with the one before.
                EXPECT_NEAR(p.firstPixels[i][0], shades[i], 10) << "frame " << i;
                // Blending a frame of alpha 128 over another of alpha 128 would give about 192,
                // well outside the tolerance.
                EXPECT_NEAR(p.firstPixels[i][3], c.alpha, 10) << "frame " << i;
            }
        }
}

TEST(AnimatedWebp, BytesThatAreNoStillWebpAreRefusedWithTheReason) {
    const auto good = still(Kind::Lossy, 8, 8, 50);
    auto truncated = good;
    // 12 bytes of RIFF header and 8 of chunk header make 20.
    truncated.resize(20);  // the picture chunk's header, not its data
    auto badStart = good;
    // Skips the 12-byte file header, the 8-byte chunk header and the 3-byte frame tag, which lands
    // on byte 23.
    badStart[12 + 8 + 3] = 0;  // the VP8 frame's start code
    std::vector<std::vector<uint8_t>> one;
    int w = 0, h = 0;
    std::string why;
    // The undamaged still must pass first, so that the refusals below come from the damage. It
    // also sets w, h and the chunks that assemble needs.
    ASSERT_TRUE(stillFrame(good, w, h, one.emplace_back(), why));
    const auto animated = assemble(w, h, one, 40);
    const std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};

    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"nothing", {}, "not a WebP file"},
        {"a PNG, as a browser without WebP hands back", png, "not a WebP file"},
        {"cut short", truncated, "holds no picture"},
        {"a broken frame header", badStart, "states no size"},
        {"an animation", animated, "already animated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> chunks;
        // Cleared so that a message left by the previous case can't satisfy the search below.
        why.clear();
        EXPECT_FALSE(stillFrame(c.bytes, w, h, chunks, why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}
