// The shared clip shows the dive alone. It is made while the replay's strip,
// the house banner and the level's badges are on the screen; its frames must
// show none of them: the last one is compared with the world painted with
// every canvas of the screen switched off, at a tall, a wide and a phone's window.
#include <gtest/gtest.h>

#include <cmath>

#include "game/house_ad_games.h"
#include "platform/app/screen.h"
#include "platform/app/texture2d.h"
#include "platform/render/letterbox.h"
#include "platform/render/render_backend.h"
#include "platform/backend/sdl/desktop.h"
#include "platform/services/house_ads.h"
#include "platform/services/services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_order.h"
#include "replay/DiveReplay.h"
#include "replay/frame_scale.h"
#include "scenes/dive_level_fixture.h"
#include "support/held_share_sheet.h"
#include "support/played_clip.h"

namespace {
struct Window {
    const char* name;
    int width, height;
};
void PrintTo(const Window& w, std::ostream* out) { *out << w.name; }

class ClipFrames : public DiveLevelTest, public ::testing::WithParamInterface<Window> {
protected:
    void SetUp() override {
        DiveLevelTest::SetUp();
        const pal::Letterbox area = pal::Letterbox::fit(GetParam().width, GetParam().height);
        pal::Screen::setSize(area.width, area.height);
        pal::sdl::installHeadlessPictures(engine());
        pal::services::install(std::make_unique<pal::HouseAdService>(game::houseAdGames()));
        pal::services::install(std::make_unique<HeldShareSheet>(held));
    }
    void TearDown() override {
        pal::Screen::reset();
        DiveLevelTest::TearDown();
    }

    // The frame as drawn now, at the clip's width.
    std::vector<uint8_t> drawnNow(int& width, int& height) {
        pal::Texture2D picture;
        EXPECT_TRUE(pal::Rendering::backendOf(engine())->readPixels(engine(), picture));
        width = replay::fittedWidth(picture.width(), picture.height(), replay::DiveReplay::kClipWidth,
                                    replay::DiveReplay::kClipHeight);
        return replay::scaleToWidth(picture.pixels(), picture.width(), picture.height(), width, height);
    }
    // The same with every canvas of the screen switched off: the world alone.
    std::vector<uint8_t> worldNow(int& width, int& height) {
        const std::vector<pal::Canvas*> canvases = pal::ui::rootCanvases(engine());
        for (pal::Canvas* c : canvases) c->setEnabled(false);
        std::vector<uint8_t> world = drawnNow(width, height);
        for (pal::Canvas* c : canvases) c->setEnabled(true);
        return world;
    }

    std::vector<pal::ShareDone> held;
};

// The mean difference of the colour channels over the rows [top, bottom) and
// the columns [left, right) of two pictures `width` pixels wide.
double meanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width, int left, int right,
                      int top, int bottom) {
    double sum = 0;
    long n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            for (int c = 0; c < 3; ++c) {
                const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4 + size_t(c);
                sum += std::abs(int(a[i]) - int(b[i]));
                ++n;
            }
    return n ? sum / double(n) : 0;
}
}  // namespace

TEST_P(ClipFrames, ShowTheWorldAloneThoughTheStripAndTheBannerAreOnTheScreen) {
    ASSERT_TRUE(clearALevelAndWatch());
    tap("Canvas/ReplayOverlay/Strip/ShareClip");
    // The share sheet holds its answer: the replay rests on the clip's last frame.
    ASSERT_TRUE(runUntilWorkerDone([&] { return !held.empty(); }));
    ASSERT_TRUE(shown("HouseAds/Banner")) << "the banner was up while the clip was made";
    ASSERT_TRUE(shown("Canvas/ReplayOverlay/Strip"));

    int w = 0, h = 0, cw = 0, ch = 0;
    const auto frames = played(replay::DiveReplay::current()->lastClip(), cw, ch);
    ASSERT_FALSE(frames.empty());
    const std::vector<uint8_t> screen = drawnNow(w, h);
    const std::vector<uint8_t> world = worldNow(w, h);
    ASSERT_EQ(cw, w);
    ASSERT_EQ(ch, h);
    EXPECT_LE(ch, replay::DiveReplay::kClipHeight) << "a taller screen makes a narrower clip, not a larger one";
    const std::vector<uint8_t>& last = frames.back();

    // Everywhere but the game's name in the bottom right corner, the clip
    // shows what the world alone shows, as closely as lossy frames do.
    const int nameTop = h * 9 / 10, nameLeft = w / 2;
    EXPECT_LT(meanDifference(last, world, w, 0, w, 0, nameTop), 2.0);
    EXPECT_LT(meanDifference(last, world, w, 0, nameLeft, nameTop, h), 2.0);
    // The screen differs there: the strip along the top, the banner along the bottom.
    EXPECT_GT(meanDifference(screen, world, w, 0, w, 0, h / 6), 8.0) << "the strip is not on the screen";
    EXPECT_GT(meanDifference(last, world, w, nameLeft, w, nameTop, h), 3.0) << "no name in the corner";
}

INSTANTIATE_TEST_SUITE_P(Windows, ClipFrames, ::testing::Values(Window{"tall", 540, 960}, Window{"wide", 1280, 720},
                                                            Window{"phone", 390, 844}),
                         [](const ::testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });
