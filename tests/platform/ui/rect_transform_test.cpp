// Canvas scaling and rect layout: anchors, pivot, anchored position and size
// give the expected screen rectangles, and keep them across screen changes.

#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_wide.h"
#include "ui_test_support.h"

using namespace pal;
using namespace uitest;

namespace {

// Bottom-left and top-right corners on screen, in pixels.
struct ScreenBox {
    glm::vec2 lo, hi;
};
ScreenBox box(const RectTransform& rt) {
    const auto c = rt.worldCorners();
    return {glm::vec2(c[0]), glm::vec2(c[2])};
}
void expectBox(const RectTransform& rt, ScreenBox want, const std::string& what) {
    const ScreenBox got = box(rt);
    EXPECT_NEAR(got.lo.x, want.lo.x, 0.01f) << what;
    EXPECT_NEAR(got.lo.y, want.lo.y, 0.01f) << what;
    EXPECT_NEAR(got.hi.x, want.hi.x, 0.01f) << what;
    EXPECT_NEAR(got.hi.y, want.hi.y, 0.01f) << what;
}

struct UiRectLayout : UiTest {
    RectTransform* panel = nullptr;  // stretched over the canvas, 50 / 100 units in from the sides
    RectTransform* badge = nullptr;  // pinned to the top-right corner of the panel
    RectTransform* dot = nullptr;    // centred in the badge, pivot bottom-left

    void build() {
        load([this] {
            Object& c = canvas();
            panel = &element(c, "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}});
            badge = &element(panel->object(), "Badge", {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}});
            dot = &element(badge->object(), "Dot", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {10, 10}});
        });
    }
    // What the three elements must be on a W x H screen, from the layout rules.
    void expectLayout(int w, int h) {
        const float s = Screen::referenceScale(w, h);
        const glm::vec2 screen(w, h);
        expectBox(*panel, {glm::vec2(50, 100) * s, screen - glm::vec2(50, 100) * s}, "panel");
        const glm::vec2 badgeTopRight = screen - glm::vec2(50 + 20, 100 + 30) * s;
        expectBox(*badge, {badgeTopRight - glm::vec2(200, 100) * s, badgeTopRight}, "badge");
        const glm::vec2 badgeCentre = badgeTopRight - glm::vec2(100, 50) * s;
        expectBox(*dot, {badgeCentre, badgeCentre + glm::vec2(10, 10) * s}, "dot");
    }
};

TEST_F(UiRectLayout, AnchorsAndPivotPlaceRectanglesOnTwoScreensAndFollowAResize) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Screen::setSize(w, h);
        build();
        expectLayout(w, h);
        EXPECT_EQ(badge->anchoredPosition(), glm::vec2(-20, -30));
    }
    // The screen changes under a live scene: refitted at the next frame, same anchoredPositions.
    Screen::setSize(720, 1600);
    frame();
    expectLayout(720, 1600);
    EXPECT_NEAR(badge->anchoredPosition().x, -20, 1e-3f);
    EXPECT_NEAR(badge->anchoredPosition().y, -30, 1e-3f);
}

TEST_F(UiRectLayout, CanvasFitsTheReferenceWidthDownToItsCompactHeight) {
    EXPECT_FLOAT_EQ(Screen::referenceScale(1080, 1920), 1.0f);
    EXPECT_FLOAT_EQ(Screen::referenceScale(540, 960), 0.5f);
    EXPECT_FLOAT_EQ(Screen::referenceScale(1080, 2400), 1.0f);          // taller: the width fits
    EXPECT_FLOAT_EQ(Screen::referenceScale(1920, 1080), 1080 / 1690.0f);  // wide: 1690 units tall
    EXPECT_FLOAT_EQ(Screen::referenceScale(1200, 1600), 1600 / 1690.0f);  // a 3:4 tablet: the compact height
    EXPECT_EQ(Screen::referenceScale(0, 1920), 0.0f);
    // Insets: a portrait screen keeps its scale; a wide one fits 1690 units into its safe area.
    EXPECT_FLOAT_EQ(Screen::referenceScale(1080, 1920, 1690), 1.0f);
    EXPECT_FLOAT_EQ(Screen::referenceScale(1280, 720, 640), 640 / 1690.0f);
}

TEST_F(UiRectLayout, AWideScreenKeepsTheCanvasAPortraitColumnInTheMiddle) {
    Screen::setSize(1280, 720);
    build();
    const float s = 720 / 1690.0f;
    Object* root = panel->object().parent();
    EXPECT_NEAR(RectTransform::of(*root).rect().size.x, 1080, 1e-2f);
    EXPECT_NEAR(RectTransform::of(*root).rect().size.y, 1690, 1e-2f);
    EXPECT_NEAR(root->position().x, 640, 1e-3f);
    // The badge at the column's top right, not the screen's.
    EXPECT_NEAR(box(*badge).hi.x, 640 + (540 - 50 - 20) * s, 0.05f);
}

TEST_F(UiRectLayout, AScreenWideBackdropReachesTheSidesBesideTheColumnAndFollowsAResize) {
    RectTransform* backdrop = nullptr;
    Screen::setSize(1280, 720);
    load([&] {
        backdrop = &element(canvas(), "Backdrop", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        backdrop->object().addComponent<ScreenWide>();
    });
    // Half a unit past each edge.
    EXPECT_NEAR(box(*backdrop).lo.x, -0.5f * 720 / 1690, 0.01f);
    EXPECT_NEAR(box(*backdrop).hi.x, 1280 + 0.5f * 720 / 1690, 0.01f);
    // Upright there is no room beside the canvas: the backdrop is the canvas.
    Screen::setSize(540, 960);
    frame();
    EXPECT_NEAR(box(*backdrop).lo.x, 0, 0.01f);
    EXPECT_NEAR(box(*backdrop).hi.x, 540, 0.01f);
}

TEST_F(UiRectLayout, MovingTheObjectAndSettingAnchoredPositionAgree) {
    Screen::setSize(1080, 2400);
    build();
    const float s = Screen::referenceScale(1080, 2400);
    // A tween moves the badge in world space (screen pixels) ...
    const glm::vec3 before = badge->object().position();
    badge->object().setPosition(before + glm::vec3(s * 15, s * -5, 0));
    EXPECT_NEAR(badge->anchoredPosition().x, -5, 1e-3f);
    EXPECT_NEAR(badge->anchoredPosition().y, -35, 1e-3f);
    // ... and code that sets anchoredPosition moves the object back.
    badge->setAnchoredPosition({-20, -30});
    EXPECT_NEAR(badge->object().position().x, before.x, 1e-3f);
    EXPECT_NEAR(badge->object().position().y, before.y, 1e-3f);
}

TEST_F(UiRectLayout, NewAnchorsKeepTheAnchoredPositionsBelow) {
    build();
    // The panel shrinks to the left half: the badge stays pinned to its top-right.
    panel->setAnchorMax({0.5f, 1});
    expectBox(*panel, {{50, 100}, {540 - 50, 1920 - 100}}, "panel");
    expectBox(*badge, {{540 - 70 - 200, 1920 - 130 - 100}, {540 - 70, 1920 - 130}}, "badge");
}

TEST_F(UiRectLayout, AZeroSizedScreenKeepsTheLastLayout) {
    build();
    Screen::setSize(0, 0);
    frame();
    expectLayout(1080, 1920);
    Screen::setSize(1080, 1920);
    frame();
    expectLayout(1080, 1920);
}

}  // namespace
