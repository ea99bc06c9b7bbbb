// The SDL drawing code on a known scene, drawn off-screen with the software
// renderer (no display needed): colours at chosen spots of the picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/app/application.h"
#include "platform/app/files.h"
#include "platform/app/png_codec.h"
#include "platform/app/screen.h"
#include "platform/app/screen_capture.h"
#include "platform/app/texture2d.h"
#include "platform/core/engine.h"
#include "platform/draw/camera.h"
#include "platform/draw/cooked_sprites.h"
#include "platform/draw/particle_effect.h"
#include "platform/draw/shape_renderer.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/backend/sdl/desktop.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using namespace pal;
namespace fs = std::filesystem;

namespace {

// The cooked pictures of the test's vector sprite, in an assets folder of the
// test's own (with the game's fonts): a half-transparent green square with a
// solid middle, yellow at 1x and magenta at 2x, so a test sees which was drawn.
struct TestAssets {
    fs::path folder = fs::path(::testing::TempDir()) / ("palomerra-sdl-assets-" + std::to_string(::getpid()));
    std::string previous = app::assetsPath();

    TestAssets() {
        fs::create_directories(folder);
        std::error_code ec;
        fs::create_directory_symlink(fs::path(previous) / "fonts", folder / "fonts", ec);
        writeMark(1, {255, 255, 0, 255});
        writeMark(2, {255, 0, 255, 255});
        app::setAssetsPath(folder.string());
    }
    ~TestAssets() {
        app::setAssetsPath(previous);
        fs::remove_all(folder);
    }
    void writeMark(int scale, Rgba8 middle) {
        const int side = 40 * scale;
        std::vector<unsigned char> rgba;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const bool inside = x >= side / 4 && x < side * 3 / 4 && y >= side / 4 && y < side * 3 / 4;
                const Rgba8 c = inside ? middle : Rgba8{0, 255, 0, 128};
                rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
            }
        const fs::path file = folder / *cooked::spriteFile("test/mark", scale);
        fs::create_directories(file.parent_path());
        ASSERT_TRUE(files::writeAtomically(file, png::encode(side, side, rgba.data())));
    }
};

// 216 x 384 screen, camera showing 10 world units of height: 38.4 pixels per unit,
// world (0, 0) at the screen's centre (108, 192).
struct SdlRender : ::testing::Test {
    TestAssets assets;
    Engine engine;
    Text* label = nullptr;

    void SetUp() override {
        Screen::setSize(216, 384);
        sdl::installHeadlessPictures(engine);
        engine.registerScene("Test", 0, [this] { build(); });
        engine.loadSceneNow("Test");
        engine.frame(1 / 60.f);
    }
    void TearDown() override { Screen::reset(); }

    void build() {
        Object& cam = Object::create("Main Camera");
        cam.setTag("MainCamera");
        auto& camera = cam.addComponent<Camera>();
        camera.orthographicSize = 5;
        camera.backgroundColor = Color::hex(0x000000);

        // Sky: dark blue at the bottom to white at the top, over the whole view.
        auto& sky = Object::create("Sky").addComponent<ShapeRenderer>();
        sky.size = {4, 10};
        sky.color = Color::hex(0x0000ff);
        sky.gradient = Gradient::Vertical;
        sky.gradientColor = Color::hex(0xffffff);
        sky.sortingOrder = -10;

        // A red disc of radius 1 at (-1, 2), drawn over the sky.
        auto& disc = Object::create("Disc").addComponent<ShapeRenderer>();
        disc.kind = ShapeKind::Circle;
        disc.radius = 1;
        disc.color = Color::hex(0xff0000);
        disc.object().setLocalPosition({-1, 2, 0});

        // A half-transparent black veil over the sky's right edge, after the
        // opaque sky: plain colour that must still blend.
        auto& veil = Object::create("Veil").addComponent<ShapeRenderer>();
        veil.size = {1, 1};
        veil.color = Color::hex(0x000000).withAlpha(0.5f);
        veil.sortingOrder = -5;
        veil.object().setLocalPosition({1.5f, 3, 0});

        // A vector drawing, drawn from its cooked pictures (TestAssets).
        auto& mark = Object::create("Mark").addComponent<SpriteRenderer>();
        mark.sprite = std::make_shared<const Sprite>(Sprite{"test/mark", "<svg/>", "", 40, 40, {0.5f, 0.5f}, std::nullopt, {}});
        mark.size = {2, 2};
        mark.object().setLocalPosition({1, -2, 0});

        // UI on top: a white panel at the bottom of the screen with a black label.
        Object& canvas = Object::create("Canvas");
        RectTransform::of(canvas);
        canvas.addComponent<Canvas>();
        Object& panel = Object::create("Panel", &canvas);
        auto& prt = RectTransform::of(panel);
        prt.setAnchorMin({0, 0});
        prt.setAnchorMax({1, 0});
        prt.setPivot({0.5f, 0});
        prt.setSizeDelta({0, 300});
        prt.setAnchoredPosition({0, 0});
        panel.addComponent<Image>().color = Color::hex(0xffffff);
        Object& text = Object::create("Label", &panel);
        auto& trt = RectTransform::of(text);
        trt.setAnchorMin({0, 0});
        trt.setAnchorMax({1, 1});
        trt.setSizeDelta({0, 0});
        label = &text.addComponent<Text>();
        label->text = "SPLASH";
        label->fontSize = 200;
        label->bold = true;
        label->alignment = TextAnchor::MiddleCenter;
        label->color = Color::hex(0x000000);
    }

    Texture2D picture() {
        Texture2D t(Screen::width(), Screen::height());
        t.ReadPixels({0, 0, float(Screen::width()), float(Screen::height())}, 0, 0);
        return t;
    }
    // Screen pixel of a world point.
    static glm::ivec2 at(float x, float y) { return {int(108 + x * 38.4f), int(192 + y * 38.4f)}; }
};

void expectColour(const Texture2D& t, glm::ivec2 p, Rgba8 want, int tolerance, const char* what) {
    const Rgba8 got = t.GetPixel32(p.x, p.y);
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
    EXPECT_EQ(got.a, 255) << what;
}

}  // namespace

TEST_F(SdlRender, DrawsWorldShapesSpritesAndUiInOrder) {
    const Texture2D t = picture();
    ASSERT_EQ(t.width(), 216);
    // The gradient runs from blue at the bottom of the sky to white at its top.
    expectColour(t, at(1.5f, 4.9f), {250, 250, 255}, 8, "top of the sky");
    expectColour(t, at(1.5f, 0.0f), {128, 128, 255}, 8, "middle of the sky");
    // Outside the sky's 4 units of width the camera's background shows.
    expectColour(t, at(-2.5f, 0), {0, 0, 0}, 0, "background beside the sky");
    expectColour(t, at(-1, 2), {255, 0, 0}, 0, "disc centre");
    expectColour(t, at(-1, 3.3f), {211, 211, 255}, 10, "sky just above the disc");
    // The veil halves the sky under it; the opaque sky beside it is untouched.
    const Rgba8 sky = t.GetPixel32(at(1.5f, 2.2f).x, at(1.5f, 2.2f).y);
    const Rgba8 veiled = t.GetPixel32(at(1.5f, 3).x, at(1.5f, 3).y);
    EXPECT_GT(sky.b, 200) << "sky below the veil";
    EXPECT_NEAR(veiled.r, sky.r / 2, 12) << "sky under the veil";
    EXPECT_NEAR(veiled.b, sky.b / 2, 12) << "sky under the veil";
    // The sprite's solid middle, and its half-transparent rim blended over the sky.
    expectColour(t, at(1, -2), {255, 255, 0}, 0, "sprite middle");
    const Rgba8 rim = t.GetPixel32(at(1.8f, -2).x, at(1.8f, -2).y);
    EXPECT_NEAR(rim.g, 128 + 0.5 * 77, 12) << "half of green over the sky";
    EXPECT_GT(rim.b, 100) << "the sky shows through the rim";
}

TEST_F(SdlRender, VectorSpritesUseTheirTwiceSizePictureInALargeWindow) {
    Screen::setSize(1620, 2880);  // 1.5 times the reference canvas
    engine.frame(1 / 60.f);
    const Texture2D t = picture();
    const glm::ivec2 middle{int(810 + 1 * 288), int(1440 - 2 * 288)};
    expectColour(t, middle, {255, 0, 255}, 0, "the 2x picture's middle");
}

TEST_F(SdlRender, AWideWindowKeepsTheOnceSizePicturesWhileItsUiIsSmall) {
    Screen::setSize(2560, 1440);  // wider than the reference, but the UI at 0.9 and the world at 144 pixels a unit
    engine.frame(1 / 60.f);
    const Texture2D t = picture();
    const glm::ivec2 middle{int(1280 + 1 * 144), int(720 - 2 * 144)};
    expectColour(t, middle, {255, 255, 0}, 0, "the 1x picture's middle");
}

TEST_F(SdlRender, ALargeShapeIsWrittenOpaqueInsideAndBlendedAtItsSoftEdge) {
    Screen::setSize(1620, 2880);  // 288 pixels a unit: the sky's inside is large enough to be written opaque
    engine.frame(1 / 60.f);
    const Texture2D t = picture();
    const int y = 1440, left = 810 - 2 * 288;  // the sky's left edge
    const Rgba8 inside = t.GetPixel32(left + 4, y), edge = t.GetPixel32(left - 1, y), beside = t.GetPixel32(left - 3, y);
    EXPECT_GT(inside.b, 200) << "inside the sky";
    // The fringe's last pixel is half sky, half background; a fringe written
    // opaque would be sky all over.
    EXPECT_NEAR(edge.b, inside.b / 2, inside.b / 6) << "the sky's soft edge";
    EXPECT_EQ(beside, (Rgba8{0, 0, 0, 255})) << "the background beside the sky";
    // The translucent veil, large here too, still halves the sky under it.
    const Rgba8 sky = t.GetPixel32(810 + 432, 1440 - 634), veiled = t.GetPixel32(810 + 432, 1440 - 864);
    EXPECT_NEAR(veiled.b, sky.b / 2, 12) << "sky under the veil";
}

TEST_F(SdlRender, AMissingTwiceSizePictureFallsBackToTheNaturalSize) {
    fs::remove(assets.folder / *cooked::spriteFile("test/mark", 2));
    Screen::setSize(1620, 2880);
    engine.frame(1 / 60.f);
    const Texture2D t = picture();
    expectColour(t, {810 + 288, 1440 - 576}, {255, 255, 0, 255}, 0, "the 1x picture's middle");
}

TEST_F(SdlRender, AVectorSpriteWithoutItsCookedPictureIsNotDrawn) {
    auto& lost = Object::create("Lost").addComponent<SpriteRenderer>();
    lost.sprite = std::make_shared<const Sprite>(Sprite{"test/not_cooked", "<svg/>", "", 40, 40, {0.5f, 0.5f}, std::nullopt, {}});
    lost.size = {2, 2};
    lost.object().setLocalPosition({-1, 2, 0});  // over the red disc
    auto& odd = Object::create("Odd").addComponent<SpriteRenderer>();
    odd.sprite = std::make_shared<const Sprite>(Sprite{"../fonts/DejaVuSans", "<svg/>", "", 40, 40, {0.5f, 0.5f}, std::nullopt, {}});
    odd.size = {2, 2};
    odd.object().setLocalPosition({-1, 2, 0});
    engine.frame(1 / 60.f);
    const Texture2D t = picture();
    expectColour(t, at(-1, 2), {255, 0, 0}, 0, "the disc under the sprites that have no picture");
    expectColour(t, at(1, -2), {255, 255, 0}, 0, "the cooked sprite beside them");
}

TEST_F(SdlRender, DrawsTextOnUiImagesOverTheWorld) {
    const Texture2D t = picture();
    // The panel is the bottom 300 canvas units: 60 pixels at a scale of 0.2.
    expectColour(t, {4, 4}, {255, 255, 255}, 0, "panel corner");
    int dark = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 216; ++x)
            if (t.GetPixel32(x, y).r < 60) ++dark;
    EXPECT_GT(dark, 200) << "the label's letters";
    label->text.clear();
    engine.frame(1 / 60.f);
    const Texture2D blank = picture();
    for (int x = 0; x < 216; x += 3) ASSERT_EQ(blank.GetPixel32(x, 30), (Rgba8{255, 255, 255, 255})) << x;
}

// A count aligned left or right is drawn glyph by glyph, a centred one set
// whole: the same ink, as wide, at either side of the label's box.
TEST_F(SdlRender, DrawsACountsGlyphsAsItsTextSetWhole) {
    auto inkColumns = [&](TextAnchor align) {
        label->text = "1,234";
        label->alignment = align;
        engine.frame(1 / 60.f);
        const Texture2D t = picture();
        glm::ivec2 ink(216, -1);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 216; ++x)
                if (t.GetPixel32(x, y).r <= 191) ink = {std::min(ink.x, x), std::max(ink.y, x)};  // a quarter opaque
        return ink;
    };
    const glm::ivec2 whole = inkColumns(TextAnchor::MiddleCenter);
    const glm::ivec2 left = inkColumns(TextAnchor::MiddleLeft), right = inkColumns(TextAnchor::MiddleRight);
    ASSERT_GT(whole.y - whole.x, 60);
    EXPECT_NEAR(left.y - left.x, whole.y - whole.x, 1);
    EXPECT_NEAR(right.y - right.x, whole.y - whole.x, 1);
    EXPECT_LE(left.x, 5) << "at the box's left";
    EXPECT_GE(right.y, 205) << "at the box's right";
}

TEST_F(SdlRender, HeadlessCaptureWritesThePictureAtTheEndOfTheFrame) {
    const fs::path folder = fs::path(::testing::TempDir()) / ("palomerra-sdl-" + std::to_string(::getpid()));
    const fs::path previous = app::dataPath();
    app::setDataPath(folder);
    ScreenCapture::CaptureScreenshot("headless.png");
    EXPECT_FALSE(fs::exists(folder / "headless.png"));
    engine.frame(1 / 60.f);
    std::string bytes;
    ASSERT_TRUE(files::readAll(folder / "headless.png", bytes));
    Texture2D shot;
    ASSERT_TRUE(shot.LoadImage(std::vector<unsigned char>(bytes.begin(), bytes.end())));
    expectColour(shot, at(-1, 2), {255, 0, 0}, 0, "disc centre in the file");
    app::setDataPath(previous);
    fs::remove_all(folder);
}
