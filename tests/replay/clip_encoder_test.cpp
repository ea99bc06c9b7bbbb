// The clip encoder: frames in, an animated WebP out, written whole or not at
// all, and a failure that says what went wrong.
#include "replay/clip_encoder.h"
#include "replay/frame_scale.h"

#include <gtest/gtest.h>
#include <webp/demux.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// Feeds small generated pictures to the clip encoder, waits until it settles on Written or Failed,
// and then inspects the file on disk. The encode helper pushes the frames, calls finish and polls
// the state, so the tests can check the result as soon as it returns. One test calls the scaling
// function directly with hand-computed averages. Each test that writes files gets its own scratch
// directory.
pal::Texture2D frame(int w, int h, uint8_t shade) {
    pal::Texture2D t(w, h);
    // Red and green rise by 4 per pixel. At the largest width used here, 64, the last column is 63
    // * 4 = 252, which still fits in a byte.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t.SetPixel32(x, y, {uint8_t(x * 4), uint8_t(y * 4), shade, 255});
    return t;
}

// Pushes every frame, waiting for room as the game would, then finishes.
void encode(replay::ClipEncoder& e, const std::vector<pal::Texture2D>& frames, const fs::path& path) {
    // A refused push is retried with the same frame, so none is dropped and their order holds.
    for (const auto& f : frames)
        while (!e.push(f)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    e.finish(path);
    while (e.state() == replay::ClipEncoder::State::Working) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The process id keeps parallel runs apart, and clearing leftovers lets a test treat whatever it
// finds here as its own output.
fs::path scratch(const char* name) {
    fs::path p = fs::path(::testing::TempDir()) / ("palomerra-clip-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}
}  // namespace

TEST(ClipEncoder, ScalesFramesDownByAveragingEachBlock) {
    // Two pixels wide, one high, from a 4 x 2 picture: each output pixel is the mean of a 2 x 2 block.
    std::vector<uint8_t> rgba;
    // The red values are 0, 10, 200, 200 in the upper row and 10, 20, 200, 200 in the lower one.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) rgba.insert(rgba.end(), {uint8_t(x < 2 ? 10 * (x + y) : 200), 0, 0, 255});
    int h = 0;
    const auto out = replay::scaleToWidth(rgba, 4, 2, 2, h);
    ASSERT_EQ(h, 1);
    // Two pixels of four bytes, so out[4] is the red of the second one.
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out[0], 10);  // (0 + 10 + 10 + 20) / 4
    EXPECT_EQ(out[4], 200);
    int same = 0;
    EXPECT_EQ(replay::scaleToWidth(rgba, 4, 2, 8, same), rgba) << "never scaled up";
}

TEST(ClipEncoder, WritesAnAnimatedPictureOfEveryFrameAtTheClipWidth) {
    const fs::path dir = scratch("ok");
    replay::ClipEncoder encoder(32, 50);
    std::vector<pal::Texture2D> frames;
    // The blue shade differs from frame to frame, so no two pictures are identical.
    for (int k = 0; k < 10; ++k) frames.push_back(frame(64, 48, uint8_t(k * 20)));
    encode(encoder, frames, dir / "clip.webp");
    ASSERT_EQ(encoder.state(), replay::ClipEncoder::State::Written) << encoder.error();
    EXPECT_EQ(encoder.framesEncoded(), 10);

    std::ifstream in(dir / "clip.webp", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    WebPData data{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, nullptr);
    ASSERT_NE(decoder, nullptr);
    WebPAnimInfo info;
    ASSERT_TRUE(WebPAnimDecoderGetInfo(decoder, &info));
    EXPECT_EQ(info.canvas_width, 32u);
    // The height follows the width: 48 * 32 / 64 = 24.
    EXPECT_EQ(info.canvas_height, 24u);
    EXPECT_EQ(info.frame_count, 10u);
    WebPAnimDecoderDelete(decoder);
    // The clip must be the only entry, so a working file left beside it would fail here.
    for (const auto& entry : fs::directory_iterator(dir)) EXPECT_EQ(entry.path().filename(), "clip.webp");
}

TEST(ClipEncoder, AClipThatCannotBeWrittenOrHasNoFramesFails) {
    const fs::path dir = scratch("bad");
    { std::ofstream(dir / "file") << "x"; }
    replay::ClipEncoder blocked(32, 50);
    // The parent of this path is a regular file, so the clip can't be created whatever permissions
    // the test runs with.
    encode(blocked, {frame(16, 16, 1), frame(16, 16, 2)}, dir / "file" / "clip.webp");
    EXPECT_EQ(blocked.state(), replay::ClipEncoder::State::Failed);
    EXPECT_NE(blocked.error().find("cannot write"), std::string::npos) << blocked.error();

    replay::ClipEncoder empty(32, 50);
    // With no frames pushed, finish must end in Failed and leave no file, not an empty clip.
    encode(empty, {}, dir / "empty.webp");
    EXPECT_EQ(empty.state(), replay::ClipEncoder::State::Failed);
    EXPECT_FALSE(fs::exists(dir / "empty.webp"));
}
