// Hit testing follows the drawing order: what is drawn last is on top.
#include "platform/core/log.h"
#include "platform/draw/camera.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "ui_test_support.h"

using namespace pal;
using namespace uitest;

namespace {

using UiHitTest = UiTest;

// A 400 x 400 square in the middle of its parent, reaching 200 units each way. Tests that need
// another place or size reuse its anchors and pivot.
const Layout kCentre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}};

TEST_F(UiHitTest, LaterSiblingsAndChildrenAreOnTopAndOnlyLiveTargetsCatch) {
    Object *back = nullptr, *front = nullptr, *child = nullptr, *glass = nullptr, *hidden = nullptr;
    load([&] {
        Object& c = canvas();
        back = &element(c, "Back", kCentre).object();
        // Front spans x from 0 to 200. Its child sits 50 right of Front's own centre, so it covers
        // x from 125 to 175.
        front = &element(c, "Front", {kCentre.anchorMin, kCentre.anchorMax, kCentre.pivot, {100, 0}, {200, 200}}).object();
        child = &element(*front, "Child", {kCentre.anchorMin, kCentre.anchorMax, kCentre.pivot, {50, 0}, {50, 50}}).object();
        // A label that does not catch the pointer, and a hidden panel, both over everything.
        glass = &element(c, "Glass", kCentre, false).object();
        glass->addComponent<Text>().raycastTarget = false;
        hidden = &element(c, "Hidden", kCentre).object();
        hidden->setActive(false);
    });
    // The probes follow from those spans: -150 lies only on Back, 60 on Front but left of the
    // child, and 150 on all three, where the child wins. At y = 300 the point is above every
    // square, and the canvas itself is no target.
    EXPECT_EQ(ui::hitTest(at(-150, 0)).target, back);
    EXPECT_EQ(ui::hitTest(at(60, 0)).target, front);
    EXPECT_EQ(ui::hitTest(at(150, 0)).target, child);
    EXPECT_EQ(ui::hitTest(at(0, 300)).target, nullptr);
    front->getComponent<Image>()->setEnabled(false);
    EXPECT_EQ(ui::hitTest(at(60, 0)).target, back);  // a graphic turned off is not there
    // As the last sibling it covers everything once active. No frame runs in between, so the hit
    // test reads the scene as it stands at the call.
    hidden->setActive(true);
    EXPECT_EQ(ui::hitTest(at(-150, 0)).target, hidden);
}

TEST_F(UiHitTest, AHigherSortingOrderCanvasIsOnTopWhateverItsCreationOrder) {
    Object *low = nullptr, *high = nullptr;
    load([&] {
        // The canvas with the higher sorting order is made first, so creation order alone would
        // put the other one on top and fail the test.
        high = &element(canvas("High", 5), "H", kCentre).object();
        low = &element(canvas("Low", 0), "L", kCentre).object();
    });
    EXPECT_EQ(ui::hitTest(at(0, 0)).target, high);
    // The element's parent is the canvas object. Turning the Canvas component off takes its whole
    // content out of the test, though the element itself stays active.
    high->parent()->getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(ui::hitTest(at(0, 0)).target, low);
}

// The target is the topmost graphic, here a label that is neither a button nor a scroll view; both
// of those are found by looking up through its parents.
TEST_F(UiHitTest, TheHitNamesTheNearestEnabledButtonAndScrollViewAbove) {
    Object* label = nullptr;
    Button* inner = nullptr;
    ScrollRect* scroll = nullptr;
    load([&] {
        Object& c = canvas();
        Object& view = element(c, "View", kCentre).object();
        scroll = &view.addComponent<ScrollRect>();
        Object& btn = element(view, "Button", kCentre).object();
        inner = &btn.addComponent<Button>();
        label = &element(btn, "Label", kCentre, false).object();
        label->addComponent<Text>();
    });
    ui::Hit hit = ui::hitTest(at(0, 0));
    EXPECT_EQ(hit.target, label);
    EXPECT_EQ(hit.button, inner);
    EXPECT_EQ(hit.scroll, scroll);
    // A disabled button is passed over, and the search for the scroll view goes on beyond it.
    inner->setEnabled(false);
    hit = ui::hitTest(at(0, 0));
    EXPECT_EQ(hit.button, nullptr);
    EXPECT_EQ(hit.scroll, scroll);
}

TEST_F(UiHitTest, ScreenCentreFindsAnElementByPathOnAScaledScreen) {
    // Half of 1080 x 1920 in each direction, so one canvas unit covers half a pixel.
    Screen::setSize(540, 960);  // half scale
    load([&] {
        Object& c = canvas();
        element(c, "Panel", {{1, 0}, {1, 0}, {1, 0}, {-40, 60}, {200, 100}});
    });
    const auto centre = ui::screenCenter("Canvas/Panel");
    ASSERT_TRUE(centre);
    // The panel's right edge is 40 units in from the screen's and its centre 100 further: 140
    // units, or 70 pixels, gives x = 470. Upwards it is 60 + 50 units, so y = 55.
    EXPECT_NEAR(centre->x, 540 - (40 + 100) * 0.5f, 1e-3f);
    EXPECT_NEAR(centre->y, (60 + 50) * 0.5f, 1e-3f);
    // Feeding the point back into the hit test shows that both calls use the same screen
    // coordinates.
    EXPECT_EQ(ui::hitTest(*centre).target, engine.find("Canvas/Panel"));

    log::Capture capture;
    // An unknown path gives an empty result and a warning that names the path, so a mistyped one
    // can be found from the log.
    EXPECT_FALSE(ui::screenCenter("Canvas/Nope"));
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "Canvas/Nope"));
}

TEST_F(UiHitTest, AWorldSpaceCanvasIsHitThroughTheMainCameraAndSitsUnderOverlays) {
    Object *marker = nullptr, *cover = nullptr;
    load([&] {
        // An overlay element over part of the marker, made first: overlays are on top anyway.
        cover = &element(canvas("Overlay"), "Cover", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {50, 50}}).object();
        Object& cam = Object::create("Main Camera");
        cam.setTag("MainCamera");
        cam.setPosition({0, 0, -10});
        cam.addComponent<Camera>().orthographicSize = 9.6f;  // 100 pixels per world unit on 1080 x 1920
        Object& world = Object::create("Marker Canvas");
        RectTransform::of(world).setSizeDelta({100, 100});
        world.setPosition({2, 1, 0});
        world.addComponent<Canvas>().renderMode = RenderMode::WorldSpace;  // 0.01 units per canvas unit
        marker = &element(world, "Marker", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}}).object();
    });
    // World (2, 1) is 200 and 100 pixels from the screen's centre; the marker is 1 unit wide.
    EXPECT_EQ(ui::hitTest({540 + 200 + 40, 960 + 100 - 40}).target, marker);
    // The marker covers x from 690 to 790 and y from 1010 to 1110. This point, at x = 800, misses
    // its right edge by 10 pixels, while the one before, (780, 1020), is just inside the corner.
    EXPECT_EQ(ui::hitTest({540 + 200 + 60, 960 + 100}).target, nullptr);
    // The cover is 50 pixels wide around (740, 1060), the marker's own centre. It reaches only to
    // x = 765, so the earlier probe at 780 could hit the marker with the cover still active.
    EXPECT_EQ(ui::hitTest({740, 1060}).target, cover);
    cover->setActive(false);
    EXPECT_EQ(ui::hitTest({740, 1060}).target, marker);
    // This overload takes the object instead of a path, and for a world-space element the result
    // comes out in screen pixels as seen by the camera.
    const auto centre = ui::screenCenter(*marker);
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 740, 1e-2f);
    EXPECT_NEAR(centre->y, 1060, 1e-2f);
}

}  // namespace
