// The UI as the drawing back-ends receive it: image fills, pressed buttons,
// text sizes and mask clips, in screen pixels.
#include <gtest/gtest.h>

#include "platform/render/ui_pieces.h"
#include "platform/ui/canvas.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_test_support.h"

using namespace pal;
using namespace uitest;

namespace {

// Builds small canvases and checks the pieces uiPieces derives from them: meshes for images, text
// entries for labels, and the clip a mask adds. SetUp loads one red 200 by 100 panel in the middle
// of the canvas, which tests alter through `image` before asking for the pieces again; two tests
// load a scene of their own instead. Boxes are in screen pixels with y pointing up, so around the
// centre (540, 960) the panel covers (440, 910) to (640, 1010).
struct Box {
    // Starts inside out so that the first opaque vertex sets both corners; a mesh without one
    // leaves it so and matches no expected box.
    glm::vec2 lo{1e9f}, hi{-1e9f};
};
// The box of a mesh's opaque vertices, leaving out the fading fringe.
Box solidBox(const Mesh& m) {
    Box b;
    for (const Vertex& v : m.vertices)
        if (v.color.a > 0) {
            b.lo = glm::min(b.lo, v.position);
            b.hi = glm::max(b.hi, v.position);
        }
    return b;
}

void expectBox(const Box& got, glm::vec2 lo, glm::vec2 hi) {
    EXPECT_NEAR(got.lo.x, lo.x, 0.01f);
    EXPECT_NEAR(got.lo.y, lo.y, 0.01f);
    EXPECT_NEAR(got.hi.x, hi.x, 0.01f);
    EXPECT_NEAR(got.hi.y, hi.y, 0.01f);
}

struct DrawUiPieces : UiTest {
    Image* image = nullptr;
    void SetUp() override {
        load([this] { panel(); });
    }
    // A red panel in the middle of the screen's canvas.
    void panel() {
        image = element(canvas(), "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}})
                    .object()
                    .getComponent<Image>();
        image->color = Color::hex(0xff0000);
    }
};

}  // namespace

TEST_F(DrawUiPieces, FillsShowTheirShareOfTheRectangle) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        glm::vec2 lo, hi;  // expected screen box of the solid part
    };
    // A quarter of the 200 pixel width is 50, so origin 0 fills x from 440 to 490 and origin 1
    // fills from the other side, 590 to 640. Radial fills sweep around the centre (540, 960), so
    // halves and quarters end on a centre line.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 1.0f, {440, 910}, {640, 1010}},
        {FillMethod::Horizontal, 0, true, 0.25f, {440, 910}, {490, 1010}},
        {FillMethod::Horizontal, 1, true, 0.25f, {590, 910}, {640, 1010}},
        {FillMethod::Radial360, 2, true, 0.5f, {540, 910}, {640, 1010}},   // from the top, clockwise: right half
        {FillMethod::Radial360, 2, false, 0.5f, {440, 910}, {540, 1010}},  // counter-clockwise: left half
        {FillMethod::Radial360, 0, true, 0.25f, {440, 910}, {540, 960}},   // from the bottom: lower left quarter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.method)) + " origin " + std::to_string(c.origin) + " amount " +
                     std::to_string(c.amount));
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        const auto pieces = uiPieces(engine, RoundShapes::Meshes);
        ASSERT_EQ(pieces.size(), 1u);
        // Relies on the mesh starting with a vertex of the solid part, as a fringe vertex has
        // another alpha.
        EXPECT_EQ(pieces[0].mesh.vertices[0].color, Color::hex(0xff0000));
        expectBox(solidBox(pieces[0].mesh), c.lo, c.hi);
    }
    // An empty fill must give no piece at all, not a piece with an empty mesh.
    image->fillAmount = 0;
    EXPECT_TRUE(uiPieces(engine, RoundShapes::Meshes).empty());
}

TEST_F(DrawUiPieces, PicturesMapTheirTextureOntoTheFilledPart) {
    image->sprite = std::make_shared<const Sprite>(Sprite{"dot", "<svg/>", "", 8, 8, {0.5f, 0.5f}, std::nullopt, {}});
    image->fillAmount = 0.5f;
    // Texture coordinates follow the position in the whole rectangle, not in the filled part: at x
    // = 540, u is (540 - 440) / 200 = 0.5 and not 1.
    const Mesh mesh = uiPieces(engine, RoundShapes::Meshes)[0].mesh;
    ASSERT_EQ(mesh.sprite, image->sprite);
    // The left half of the rectangle shows the left half of the picture; image rows run top down.
    for (const Vertex& v : mesh.vertices) {
        EXPECT_NEAR(v.uv.x, (v.position.x - 440.0f) / 200.0f, 1e-4f);
        EXPECT_NEAR(v.uv.y, (1010.0f - v.position.y) / 100.0f, 1e-4f);
    }
    image->fillMethod = FillMethod::Radial360;
    const Mesh radial = uiPieces(engine, RoundShapes::Meshes)[0].mesh;
    for (const Vertex& v : radial.vertices) {
        EXPECT_NEAR(v.uv.x, (v.position.x - 440.0f) / 200.0f, 1e-3f);  // the fringe too
        EXPECT_NEAR(v.uv.y, (1010.0f - v.position.y) / 100.0f, 1e-3f);
    }
}

TEST_F(DrawUiPieces, AHeldButtonShrinksAndDarkensUntilReleased) {
    Text* label = nullptr;
    // This replaces the scene from SetUp, so the two pieces expected below are the button's image
    // and its label, without the panel.
    load([&] {
        Object& c = canvas();
        Button& b = button(c, "Play", {0, 0}, {200, 100}, events);
        b.object().getComponent<Image>()->color = Color(1.0f, 0.5f, 0.25f);
        Object& l = element(b.object(), "Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, false).object();
        label = &l.addComponent<Text>();
        label->text = "PLAY";
    });
    press(at(0, 0));
    auto pieces = uiPieces(engine, RoundShapes::Meshes);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].mesh.vertices[0].color, Color(0.8f, 0.4f, 0.2f));
    // Held, the button is 0.95 of its size about its centre: 200 by 100 becomes 190 by 95, which
    // takes 5 pixels off the left and right and 2.5 off the top and bottom. Its colour is
    // multiplied by 0.8.
    expectBox(solidBox(pieces[0].mesh), {445, 912.5f}, {635, 1007.5f});
    ASSERT_TRUE(pieces[1].text);
    EXPECT_EQ(pieces[1].text->color, label->color);  // the label shrinks with it but keeps its colour
    EXPECT_NEAR(pieces[1].text->corners[0].x, 445.0f, 0.01f);
    release();
    pieces = uiPieces(engine, RoundShapes::Meshes);
    expectBox(solidBox(pieces[0].mesh), {440, 910}, {640, 1010});
    EXPECT_EQ(pieces[0].mesh.vertices[0].color, Color(1.0f, 0.5f, 0.25f));
}

TEST_F(DrawUiPieces, TextSizeFollowsTheCanvasScaleAndMasksClip) {
    Screen::setSize(540, 960);  // half the reference canvas
    load([&] {
        Object& c = canvas();
        RectTransform& view = element(c, "View", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
        view.object().addComponent<RectMask>();
        // The text sits 260 to 340 units above the mask's centre while the mask reaches only 100,
        // yet its piece is still expected, carrying the clip.
        Object& t = element(view.object(), "Coins", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {300, 80}}, false).object();
        auto& text = t.addComponent<Text>();
        text.text = "120";
        text.fontSize = 40;
        text.bold = true;
        text.alignment = TextAnchor::MiddleRight;
    });
    frame();
    const auto pieces = uiPieces(engine, RoundShapes::Meshes);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_FALSE(pieces[0].clip);  // the mask's own image is not clipped by itself
    ASSERT_TRUE(pieces[1].text && pieces[1].clip);
    // Font size 40 at a canvas scale of one half.
    EXPECT_NEAR(pieces[1].text->pixelSize, 20.0f, 1e-3f);
    EXPECT_TRUE(pieces[1].text->bold);
    EXPECT_EQ(pieces[1].text->alignment, TextAnchor::MiddleRight);
    // The 400 by 200 view is 200 by 100 pixels here, centred on (270, 480), so its left edge is at
    // 170 and its top at 530.
    EXPECT_NEAR(pieces[1].clip->min.x, 270.0f - 100.0f, 0.01f);
    EXPECT_NEAR(pieces[1].clip->max().y, 480.0f + 50.0f, 0.01f);
}

// A caption canvas lies over the panel: it is drawn into pictures of the world
// alone and nowhere else, and a finger on it reaches the panel under it.
TEST_F(DrawUiPieces, ACaptionIsDrawnIntoPicturesOfTheWorldOnlyAndTakesNoTouch) {
    Image* caption = nullptr;
    load([&] {
        panel();
        Object& c = canvas("Caption", 10);
        c.getComponent<Canvas>()->use = CanvasUse::WorldPictures;
        caption = element(c, "Name", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}})
                      .object()
                      .getComponent<Image>();
        caption->color = Color::hex(0x0000ff);
        caption->raycastTarget = true;
    });
    const auto onScreen = uiPieces(engine, RoundShapes::Meshes);
    ASSERT_EQ(onScreen.size(), 1u);
    EXPECT_EQ(onScreen[0].mesh.vertices[0].color, Color::hex(0xff0000)) << "the screen shows the panel alone";
    const auto inPicture = worldPictureUiPieces(engine, RoundShapes::Meshes);
    ASSERT_EQ(inPicture.size(), 1u);
    EXPECT_EQ(inPicture[0].mesh.vertices[0].color, Color::hex(0x0000ff)) << "the picture shows the caption alone";
    EXPECT_EQ(ui::hitTest({540, 960}).target, &image->object());
}
