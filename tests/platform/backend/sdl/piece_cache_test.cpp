// A panel under a DrawCache, painted by a GL renderer on SDL's off-screen
// driver (no display needed): once it stands still it is drawn from its
// picture, and that picture shows what drawing its pieces shows; a change of
// a text under it, of the drawing area, or the loss of the renderer's targets
// draws the picture again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/draw/camera.h"
#include "platform/draw/shape_renderer.h"
#include "platform/render/frame_picture.h"
#include "platform/backend/sdl/painter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_cache.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using namespace pal;

namespace {

constexpr int kW = 216, kH = 384;

struct PieceCacheTest : ::testing::Test {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Engine engine;
    Text* label = nullptr;
    Image* after = nullptr;  // drawn after the label, under the same cache

    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no off-screen video: " << SDL_GetError();
        window = SDL_CreateWindow("cache", 0, 0, 2 * kW, 2 * kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!renderer) GTEST_SKIP() << "no GL renderer off-screen: " << SDL_GetError();
        Screen::setSize(kW, kH);
        engine.registerScene("Panel", 0, [this] { build(); });
        engine.loadSceneNow("Panel");
        engine.frame(1 / 60.f);
    }
    void TearDown() override {
        Screen::reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void build() {
        Object& cam = Object::create("Main Camera");
        cam.setTag("MainCamera");
        auto& camera = cam.addComponent<Camera>();
        camera.orthographicSize = 5;
        camera.backgroundColor = Color::hex(0x204060);
        // A world with a gradient under the panel, so what shows through it varies.
        auto& sky = Object::create("Sky").addComponent<ShapeRenderer>();
        sky.size = {6, 10};
        sky.color = Color::hex(0xff8000);
        sky.gradient = Gradient::Vertical;
        sky.gradientColor = Color::hex(0x0040ff);

        Object& canvas = Object::create("Canvas");
        RectTransform::of(canvas);
        canvas.addComponent<Canvas>();
        Object& panel = Object::create("Panel", &canvas);
        RectTransform::of(panel).setSizeDelta({800, 1200});
        panel.addComponent<DrawCache>();
        // A translucent rounded frame with a border: corner pictures and blended plain colour.
        auto& frame = panel.addComponent<Image>();
        frame.sprite = std::make_shared<const Sprite>(Sprite{"frame", "", "", 8, 8, {0.5f, 0.5f}, SpriteOutline{60, 12, 0.6f}, {}});
        frame.color = Color::hex(0x10a0a0, 0.7f);
        Object& text = Object::create("Label", &panel);
        RectTransform::of(text).setSizeDelta({700, 200});
        label = &text.addComponent<Text>();
        label->text = "Level Cleared!";
        label->fontSize = 90;
        label->bold = true;
        label->alignment = TextAnchor::MiddleCenter;
        label->color = Color::hex(0xffd24a);
        Object& strip = Object::create("Strip", &panel);
        auto& srt = RectTransform::of(strip);
        srt.setSizeDelta({600, 120});
        srt.setAnchoredPosition({0, -400});
        after = &strip.addComponent<Image>();
        after->color = Color::hex(0xffffff, 0.4f);
    }

    SDL_Rect area(int scale = 1) const { return {0, 0, kW * scale, kH * scale}; }

    std::vector<Uint8> paint(sdl::Painter& painter, const SDL_Rect& where) {
        painter.paint(composeFrame(engine, painter.roundShapes()), where);
        std::vector<Uint8> px(size_t(where.w * where.h * 4));
        EXPECT_EQ(SDL_RenderReadPixels(renderer, &where, SDL_PIXELFORMAT_RGBA32, px.data(), where.w * 4), 0) << SDL_GetError();
        return px;
    }
    // The frame as it stands drawn piece by piece: a painter's first frame has no picture.
    std::vector<Uint8> direct(const SDL_Rect& where) {
        sdl::Painter fresh(renderer);
        return paint(fresh, where);
    }
    void frame() { engine.frame(1 / 60.f); }
};

// The largest difference of any channel of any pixel.
int largestDifference(const std::vector<Uint8>& a, const std::vector<Uint8>& b) {
    if (a.size() != b.size()) return 256;
    int most = 0;
    for (size_t i = 0; i < a.size(); ++i) most = std::max(most, std::abs(int(a[i]) - int(b[i])));
    return most;
}

// Premultiplied colour in eight bits rounds a translucent pixel by a step or two.
constexpr int kRounding = 3;

}  // namespace

TEST_F(PieceCacheTest, AStillPanelIsDrawnFromItsPictureAndLooksTheSame) {
    sdl::Painter painter(renderer);
    paint(painter, area());
    EXPECT_EQ(painter.cacheCounts().redrawn, 0) << "nothing is kept before the pieces were seen standing still";
    frame();
    const auto kept = paint(painter, area());
    const long redrawn = painter.cacheCounts().redrawn;
    EXPECT_GT(redrawn, 0) << "the pieces that stood still went into the picture";
    EXPECT_LE(largestDifference(kept, direct(area())), kRounding);
    frame();
    const auto again = paint(painter, area());
    EXPECT_EQ(painter.cacheCounts().redrawn, redrawn) << "a still panel is not drawn again";
    EXPECT_GT(painter.cacheCounts().fromPicture, redrawn);
    EXPECT_LE(largestDifference(again, direct(area())), kRounding);
}

TEST_F(PieceCacheTest, APictureIsDrawnAgainWhenWhatItHoldsChanges) {
    struct Case {
        const char* what;
        std::function<void(PieceCacheTest&, sdl::Painter&)> change;
        int scale;  // of the drawing area after the change
    };
    const Case cases[] = {
        {"a text under it", [](PieceCacheTest& t, sdl::Painter&) { t.label->text = "Level Failed"; }, 1},
        {"a piece after the text", [](PieceCacheTest& t, sdl::Painter&) { t.after->color = Color::hex(0xff0000, 0.5f); }, 1},
        {"the drawing area", [](PieceCacheTest&, sdl::Painter&) { Screen::setSize(2 * kW, 2 * kH); }, 2},
        {"the renderer's targets", [](PieceCacheTest&, sdl::Painter& p) { p.targetsLost(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen::setSize(kW, kH);
        label->text = "Level Cleared!";
        after->color = Color::hex(0xffffff, 0.4f);
        frame();
        sdl::Painter painter(renderer);
        paint(painter, area());
        frame();
        const auto before = paint(painter, area());
        const long redrawn = painter.cacheCounts().redrawn;
        ASSERT_GT(redrawn, 0);

        c.change(*this, painter);
        frame();
        // The frame of the change is what its pieces draw, never the old picture.
        const auto changed = paint(painter, area(c.scale));
        const auto want = direct(area(c.scale));
        EXPECT_LE(largestDifference(changed, want), kRounding);
        if (c.scale == 1 && std::string(c.what) != "the renderer's targets") {
            EXPECT_GT(largestDifference(before, want), 40) << "the change shows";
        }
        // Standing still again, it is kept again, as it now is.
        frame();
        const auto kept = paint(painter, area(c.scale));
        EXPECT_GT(painter.cacheCounts().redrawn, redrawn);
        EXPECT_LE(largestDifference(kept, direct(area(c.scale))), kRounding);
    }
}
