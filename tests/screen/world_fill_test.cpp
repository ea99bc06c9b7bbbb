// The world fills a window of any shape: painted off-screen as a window of each
// shape would show it, the menu's and the arenas' world (sky, sea, cliffs) cover
// all but a sliver of the window, and no scene leaves bars beyond the shapes
// the drawing area takes. On the 9:16 reference shape the world and the UI are
// framed as they always were.
#include <gtest/gtest.h>

#include <string>

#include "platform/app/screen.h"
#include "platform/app/texture2d.h"
#include "platform/draw/camera.h"
#include "platform/render/letterbox.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "screen/painted_game.h"

namespace {

// A colour no scene paints: the camera's background where no world is drawn.
const pal::Color kUnpainted = pal::Color::hex(0xff00ff);

struct Window {
    int width, height;
};

class WorldFill : public PaintedGame {
protected:
    // The share of a window of this shape that shows neither the world nor the
    // UI: its bars, and the part of the drawing area where only the camera's
    // background shows.
    double uncovered(const std::string& scene, Window window, bool worldOnScreen) {
        useWindow(window.width, window.height);
        const pal::Letterbox area = pal::Letterbox::fit(window.width, window.height);
        startScene(scene);
        run(1.0);
        pal::Camera* camera = pal::Camera::main();
        if (!camera) {
            ADD_FAILURE() << scene << " has no main camera";
            return 1.0;
        }
        if (worldOnScreen) camera->backgroundColor = kUnpainted;
        frames(1);
        pal::Texture2D picture(area.width, area.height);
        picture.ReadPixels({0, 0, float(area.width), float(area.height)}, 0, 0);
        long background = 0;
        for (int y = 0; y < area.height; ++y)
            for (int x = 0; x < area.width; ++x) {
                const pal::Rgba8 px = picture.GetPixel32(x, y);
                if (px.r == 255 && px.g == 0 && px.b == 255) ++background;
            }
        const double window_ = double(window.width) * double(window.height);
        const double bars = window_ - double(area.width) * double(area.height);
        return (bars + double(background)) / window_;
    }
};

TEST_F(WorldFill, EveryWindowFromTallToWideIsFilled) {
    // 16:9 desktops, a 4:3 and a 16:10 tablet or laptop, 21:9, a tall phone.
    const Window windows[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {1280, 800}, {2520, 1080}, {1080, 2520}, {820, 1180}};
    // The gallery's world is its background colour: only bars could leave a gap.
    const struct {
        const char* scene;
        bool world;
    } scenes[] = {{"Main Manu", true}, {"Gameplay1", true}, {"Gameplay2", true}, {"Gameplay3", true}, {"Gallery", false}};
    for (const Window w : windows)
        for (const auto& s : scenes)
            EXPECT_LE(uncovered(s.scene, w, s.world), 0.05) << s.scene << " at " << w.width << "x" << w.height;
}

TEST_F(WorldFill, BeyondTheWidestShapeTheAreaKeepsIt) {
    // A 32:9 window: the 21:9 area in the middle, bars at the sides.
    const pal::Letterbox area = pal::Letterbox::fit(3840, 1080);
    EXPECT_EQ(area.width, 2520);
    EXPECT_EQ(area.x, 660);
    EXPECT_GT(uncovered("Gameplay1", {3840, 1080}, true), 0.3);
}

TEST_F(WorldFill, ATallScreenKeepsTheBandsWidthAndShowsMoreSky) {
    for (const Window w : {Window{1080, 2520}, Window{1080, 2340}}) {
        pal::Screen::setSize(w.width, w.height);
        startScene("Gameplay1");
        frames(2);
        const pal::Camera* camera = pal::Camera::main();
        ASSERT_NE(camera, nullptr);
        // The 9:16 width of the band (31 units high) from edge to edge, the sea line where it was.
        const float halfWidth = 31.0f * 1080 / 1920 / 2;
        EXPECT_NEAR(camera->worldToScreen({-halfWidth, 0, 0}).x, 0.0f, 0.5f) << w.height;
        EXPECT_NEAR(camera->worldToScreen({halfWidth, 0, 0}).x, float(w.width), 0.5f) << w.height;
        EXPECT_NEAR(camera->worldToScreen({0, -5.5f, 0}).y, 0.0f, 0.5f) << w.height;
        // The menu's camera (6 units above and below) keeps its 9:16 width as well.
        startScene("Main Manu");
        frames(1);
        const float menuHalfWidth = 6.0f * 1080 / 1920;
        EXPECT_NEAR(pal::Camera::main()->worldToScreen({menuHalfWidth, 0, 0}).x, float(w.width), 0.5f) << w.height;
    }
}

TEST_F(WorldFill, TheReferenceShapeFramesTheWorldAndTheUiAsBefore) {
    for (const Window w : {Window{1080, 1920}, Window{540, 960}}) {
        pal::Screen::setSize(w.width, w.height);
        startScene("Gameplay1");
        frames(2);
        const float perUnit = float(w.height) / 1920.0f;
        const pal::Camera* camera = pal::Camera::main();
        ASSERT_NE(camera, nullptr);
        // The band from 5.5 under the water to 25.5 above it over the whole height, x 0 at the middle.
        EXPECT_NEAR(camera->worldToScreen({0, -5.5f, 0}).y, 0.0f, 1e-3f);
        EXPECT_NEAR(camera->worldToScreen({0, 25.5f, 0}).y, float(w.height), 1e-2f);
        EXPECT_NEAR(camera->worldToScreen({0, 0, 0}).x, float(w.width) / 2, 1e-3f);
        // The UI on the whole reference canvas.
        const pal::Canvas& canvas = *must("Canvas").getComponent<pal::Canvas>();
        EXPECT_FLOAT_EQ(canvas.scaleFactor(), perUnit);
        EXPECT_EQ(pal::RectTransform::of(canvas.object()).rect().size, glm::vec2(1080, 1920));
    }
}

}  // namespace
