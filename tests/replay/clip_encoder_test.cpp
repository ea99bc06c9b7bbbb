// The clip encoder: frames in, an animated WebP out, written whole or not at
// all, and a failure that says what went wrong.
#include "replay/DiveReplay.h"
#include "replay/clip_encoder.h"
#include "replay/frame_scale.h"
#include "support/played_clip.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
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
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) rgba.insert(rgba.end(), {uint8_t(x < 2 ? 10 * (x + y) : 200), 0, 0, 255});
    int h = 0;
    const auto out = replay::scaleToWidth(rgba, 4, 2, 2, h);
    ASSERT_EQ(h, 1);
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out[0], 10);  // (0 + 10 + 10 + 20) / 4
    EXPECT_EQ(out[4], 200);
    int same = 0;
    EXPECT_EQ(replay::scaleToWidth(rgba, 4, 2, 8, same), rgba) << "never scaled up";

    // The clip's box: the width binds a wide screen, the height a tall one.
    EXPECT_EQ(replay::fittedWidth(1280, 720, 540, 960), 540);
    EXPECT_EQ(replay::fittedWidth(1080, 1920, 540, 960), 540);
    EXPECT_EQ(replay::fittedWidth(1080, 2340, 540, 960), 443);
    EXPECT_EQ(replay::fittedWidth(300, 400, 540, 960), 300) << "never scaled up";
}

TEST(ClipEncoder, WritesAnAnimatedPictureOfEveryFrameAtTheClipWidth) {
    const fs::path dir = scratch("ok");
    replay::ClipEncoder encoder(32, 100, 50);
    std::vector<pal::Texture2D> frames;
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
    EXPECT_EQ(info.canvas_height, 24u);
    EXPECT_EQ(info.frame_count, 10u);
    WebPAnimDecoderDelete(decoder);
    for (const auto& entry : fs::directory_iterator(dir)) EXPECT_EQ(entry.path().filename(), "clip.webp");
}

// A dive's frames as the clip sees them: a sky whose gradient slides as the
// camera follows, the sea, and a dark diver that falls across both.
pal::Texture2D diveFrame(int w, int h, int k) {
    pal::Texture2D t(w, h);
    const int diverX = w / 4 + k * 5, diverY = h / 5 + k * 9;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sky = (y + 3 * k) % h;
            pal::Rgba8 c = y < h * 2 / 3 ? pal::Rgba8{uint8_t(70 + sky / 8), uint8_t(130 + sky / 10), 220, 255}
                                         : pal::Rgba8{20, uint8_t(100 + (x + k) % 16), 160, 255};
            if (std::abs(x - diverX) < 12 && std::abs(y - diverY) < 40) c = {200, 40, 40, 255};
            t.SetPixel32(x, y, c);
        }
    return t;
}

// Lossy frames are off a little everywhere and more along sharp edges; a frame
// that kept what the last one showed is off more, and more with every frame.
TEST(ClipEncoder, EachFramePlaysAsThePictureDrawnForItWithNoResidueOfTheLast) {
    const fs::path dir = scratch("clean");
    constexpr int kW = 270, kH = 480, kFrames = 40;
    replay::ClipEncoder encoder(kW, kH, 50);
    std::vector<pal::Texture2D> frames;
    for (int k = 0; k < kFrames; ++k) frames.push_back(diveFrame(kW, kH, k));
    encode(encoder, frames, dir / "clip.webp");
    ASSERT_EQ(encoder.state(), replay::ClipEncoder::State::Written) << encoder.error();
    int w = 0, h = 0;
    const auto shown = played(dir / "clip.webp", w, h);
    ASSERT_EQ(shown.size(), size_t(kFrames));
    ASSERT_EQ(w, kW);
    ASSERT_EQ(h, kH);
    for (int k = 0; k < kFrames; ++k) {
        const std::vector<uint8_t>& drawn = frames[size_t(k)].pixels();
        double sum = 0;
        int far = 0;  // channels far off: a ghost of the diver, a stale band of sky
        for (size_t i = 0; i < drawn.size(); ++i) {
            if (i % 4 == 3) continue;
            const int d = std::abs(int(drawn[i]) - int(shown[size_t(k)][i]));
            sum += d;
            far += d > 24;
        }
        EXPECT_LT(sum / double(kW * kH * 3), 1.6) << "frame " << k;
        EXPECT_LT(far, kW * kH * 3 * 4 / 1000) << "frame " << k;
    }
}

TEST(ClipEncoder, AClipThatCannotBeWrittenOrHasNoFramesFails) {
    const fs::path dir = scratch("bad");
    { std::ofstream(dir / "file") << "x"; }
    replay::ClipEncoder blocked(32, 32, 50);
    encode(blocked, {frame(16, 16, 1), frame(16, 16, 2)}, dir / "file" / "clip.webp");
    EXPECT_EQ(blocked.state(), replay::ClipEncoder::State::Failed);
    EXPECT_NE(blocked.error().find("cannot write"), std::string::npos) << blocked.error();

    replay::ClipEncoder empty(32, 32, 50);
    encode(empty, {}, dir / "empty.webp");
    EXPECT_EQ(empty.state(), replay::ClipEncoder::State::Failed);
    EXPECT_FALSE(fs::exists(dir / "empty.webp"));
}

// The game hands frames over as fast as it draws them; the encoder holds at
// most kQueued of them waiting (and one in hand) and refuses the rest until
// it catches up, so a slow encoder never fills the memory.
TEST(ClipEncoder, AtMostAFewFramesWaitAndTheRestAreRefusedUntilThereIsRoom) {
    const fs::path dir = scratch("busy");
    replay::ClipEncoder encoder(540, 960, 50);
    const pal::Texture2D big = diveFrame(540, 960, 3);
    int accepted = 0;
    for (int k = 0; k < 40; ++k) accepted += encoder.push(big) ? 1 : 0;
    EXPECT_LE(accepted - encoder.framesEncoded(), int(replay::ClipEncoder::kQueued) + 1);
    EXPECT_LT(accepted, 40) << "every frame was taken at once";
    encoder.finish(dir / "clip.webp");
    while (encoder.state() == replay::ClipEncoder::State::Working) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(encoder.framesEncoded(), accepted) << "a frame taken is a frame in the clip";
}

// A disk that fills up while the clip is written leaves no clip at all, not
// the first part of one that no viewer can play.
TEST(ClipEncoder, AClipCutShortByAFullDiskLeavesNoFile) {
    const fs::path dir = scratch("full");
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, RLIM_INFINITY};  // room for the first 4 KiB of any file
        ::setrlimit(RLIMIT_FSIZE, &limit);
        replay::ClipEncoder encoder(270, 480, 50);
        std::vector<pal::Texture2D> frames;
        for (int k = 0; k < 10; ++k) frames.push_back(diveFrame(270, 480, k));
        encode(encoder, frames, dir / "clip.webp");
        std::_Exit(encoder.state() == replay::ClipEncoder::State::Failed ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the encoder did not report the failure";
    for (const auto& entry : fs::directory_iterator(dir)) ADD_FAILURE() << "left behind: " << entry.path();
}

// A clip never takes the name of one made before it, in the same second too.
TEST(ClipName, IsTheTimeOfTheClipAndNeverThatOfAnEarlierOne) {
    const fs::path dir = scratch("names");
    const std::time_t when = 1798848000;  // any moment
    const fs::path first = replay::freshClipPath(dir, when);
    EXPECT_EQ(first.extension(), ".webp");
    EXPECT_TRUE(first.filename().string().starts_with("dive_"));
    { std::ofstream(first) << "an earlier clip"; }
    const fs::path second = replay::freshClipPath(dir, when);
    EXPECT_NE(second, first);
    { std::ofstream(second) << "another"; }
    EXPECT_NE(replay::freshClipPath(dir, when), second);
    EXPECT_NE(replay::freshClipPath(dir, when), first);
}
