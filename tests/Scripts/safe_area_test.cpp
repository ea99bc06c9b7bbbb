// Safe-area panels: fitted at creation, refitted once per change of the safe
// area or the screen's size, never called when disabled or destroyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Scripts/SafeAreaDetection.h"
#include "Scripts/SafeAreaPanel.h"
#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

using pal::Object;
using pal::RectTransform;
using pal::Screen;
using pal::ScreenRect;

namespace {

// Counts the calls of the class-wide event, as a panel would receive them.
struct Probe : pal::Component {
    std::vector<ScreenRect> calls;
    // The event belongs to the class and outlives any one scene, and the handler captures this.
    // OnDisable therefore has to take it out again, or a later change would call into a component
    // that is gone. The component itself is the key, so no handle is kept.
    void OnEnable() override {
        SafeAreaDetection::OnSafeAreaChanged.add(*this, [this](ScreenRect r) { calls.push_back(r); });
    }
    void OnDisable() override { SafeAreaDetection::OnSafeAreaChanged.remove(*this); }
};

struct SafeArea : ::testing::Test {
    pal::Engine engine;
    Probe* probe = nullptr;
    std::vector<RectTransform*> panels;

    // The screen's size and safe area are static, so without this they would carry over into the
    // next test.
    void TearDown() override { Screen::reset(); }
    // A detection object, a probe and `count` panels whose anchors start at
    // (0.2, 0.2) to (0.8, 0.8), the ones listed in `disabled` turned off.
    void build(int count, std::vector<int> disabled = {}) {
        // A test may build more than once, so each call registers a scene under a new name: "S0",
        // then "S1".
        const std::string scene = "S" + std::to_string(scenes_++);
        engine.registerScene(scene, scenes_, [=, this] {
            Object::create("Detection").addComponent<SafeAreaDetection>();
            probe = &Object::create("Probe").addComponent<Probe>();
            Object& canvas = Object::create("Canvas");
            RectTransform::of(canvas);
            canvas.addComponent<pal::Canvas>();
            for (int i = 0; i < count; ++i) {
                Object& o = Object::create("Panel" + std::to_string(i), &canvas);
                RectTransform& rt = RectTransform::of(o);
                rt.setAnchorMin({0.2f, 0.2f});
                rt.setAnchorMax({0.8f, 0.8f});
                // With no size of its own, the panel's rectangle is exactly the span between its
                // anchors.
                rt.setSizeDelta({0, 0});
                auto& p = o.addComponent<SafeAreaPanel>();
                // Disabled only after being added, so the panel has already had its fit at
                // creation and misses just the later changes.
                if (std::find(disabled.begin(), disabled.end(), i) != disabled.end()) p.setEnabled(false);
                panels.push_back(&rt);
            }
        });
        engine.loadSceneNow(scene);
    }
    static void expectAnchors(const RectTransform& rt, glm::vec2 lo, glm::vec2 hi) {
        EXPECT_NEAR(rt.anchorMin().x, lo.x, 1e-4f);
        EXPECT_NEAR(rt.anchorMin().y, lo.y, 1e-4f);
        EXPECT_NEAR(rt.anchorMax().x, hi.x, 1e-4f);
        EXPECT_NEAR(rt.anchorMax().y, hi.y, 1e-4f);
    }

private:
    int scenes_ = 0;
};

TEST_F(SafeArea, APanelIsFittedToTheSafeAreaWhenCreated) {
    struct Case {
        ScreenRect safe;
        glm::vec2 lo, hi;
    };
    // In the second case the top 80 pixels are cut off: 2320 / 2400 = 0.96667.
    for (const Case& c : {Case{{0, 0, 1080, 2400}, {0, 0}, {1, 1}}, Case{{0, 0, 1080, 2320}, {0, 0}, {1, 0.96667f}}}) {
        SCOPED_TRACE(c.safe.height);
        Screen::setSize(1080, 2400);
        Screen::setSafeArea(c.safe);
        // build appends to the list, so without this panels[0] would still be the panel of the
        // previous pass.
        panels.clear();
        build(1);
        expectAnchors(*panels[0], c.lo, c.hi);
        // Zero offsets: the rectangle covers exactly the safe area on screen.
        EXPECT_NEAR(panels[0]->worldCorners()[2].y, c.safe.height, 0.01f);
    }
}

// The area is set before the detection object exists, so it is the starting state and not a
// change.
TEST_F(SafeArea, AnUnchangedSafeAreaCallsNoHandler) {
    Screen::setSafeArea({0, 60, 1080, 1800});
    build(1);
    engine.runFrames(3, 1 / 60.0f);
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(SafeArea, AChangeByTheFirstFrameRefitsEachEnabledPanelOnceAndSkipsDisabledOnes) {
    build(3, {1});
    // Set after the panels were built, so it counts as a change. On the 1080 by 1920 screen the
    // low anchors are 54 / 1080 and 96 / 1920, both 0.05, and the high ones are 1026 / 1080 and
    // 1824 / 1920, both 0.95.
    Screen::setSafeArea({54, 96, 972, 1728});  // 5% in from each side
    engine.runFrames(3, 1 / 60.0f);
    // Three frames but one call: handlers run when something changes, not on each frame.
    ASSERT_EQ(probe->calls.size(), 1u);
    EXPECT_EQ(probe->calls[0], (ScreenRect{54, 96, 972, 1728}));
    expectAnchors(*panels[0], {0.05f, 0.05f}, {0.95f, 0.95f});
    expectAnchors(*panels[2], {0.05f, 0.05f}, {0.95f, 0.95f});
    expectAnchors(*panels[1], {0, 0}, {1, 1});  // as fitted at its creation, to the whole screen
    // A later change (a new safe area, a resized window) refits them again, once each.
    Screen::setSafeArea({0, 0, 540, 960});
    engine.runFrames(3, 1 / 60.0f);
    ASSERT_EQ(probe->calls.size(), 2u);
    expectAnchors(*panels[0], {0, 0}, {0.5f, 0.5f});
    // The safe area keeps its numbers, but on the smaller screen it covers everything, so the
    // anchors go from 0.5 to 540 / 540 = 1. A new size alone must therefore raise the event.
    Screen::setSize(540, 960);
    engine.runFrames(3, 1 / 60.0f);
    ASSERT_EQ(probe->calls.size(), 3u);
    expectAnchors(*panels[2], {0, 0}, {1, 1});
}

// Anchors are fractions of the screen's size, and a size of 0 has no such fraction. The event is
// still raised, but the panels keep the anchors they had, so no NaN reaches the layout.
TEST_F(SafeArea, AZeroSizedScreenKeepsThePanelsAnchors) {
    Screen::setSize(0, 0);
    Screen::setSafeArea({0, 0, 100, 100});
    build(1);
    expectAnchors(*panels[0], {0.2f, 0.2f}, {0.8f, 0.8f});
    Screen::setSafeArea({0, 0, 50, 50});
    engine.runFrames(1, 1 / 60.0f);
    ASSERT_EQ(probe->calls.size(), 1u);
    expectAnchors(*panels[0], {0.2f, 0.2f}, {0.8f, 0.8f});
    EXPECT_FALSE(std::isnan(panels[0]->worldCorners()[0].x));
}

TEST_F(SafeArea, ADestroyedOrDisabledPanelLeavesNoHandlerBehind) {
    build(2);
    ASSERT_EQ(SafeAreaDetection::OnSafeAreaChanged.size(), 3u);  // two panels and the probe
    // The handler count is read with no frame in between, so destroying a panel and deactivating
    // its object must both remove the handler at once.
    engine.destroy(&panels[0]->object());
    panels[1]->object().setActive(false);
    EXPECT_EQ(SafeAreaDetection::OnSafeAreaChanged.size(), 1u);
    Screen::setSafeArea({0, 0, 1080, 1800});
    engine.runFrames(1, 1 / 60.0f);
    EXPECT_EQ(probe->calls.size(), 1u);
    // The deactivated panel still has its fit to the whole screen from its creation.
    expectAnchors(*panels[1], {0, 0}, {1, 1});
}

}  // namespace

TEST(ScreenSafeArea, ASetAreaIsCutToAScreenMadeSmallerAndCheckedAgainstIt) {
    Screen::setSize(1080, 1920);
    Screen::setSafeArea({40, 100, 1000, 1700});
    EXPECT_TRUE(Screen::insideScreen(*Screen::requestedSafeArea()));
    Screen::setSize(540, 960);  // the window shrinks
    // The position stays and the size is cut: 540 - 40 = 500 wide and 960 - 100 = 860 high. The
    // requested area keeps its original size, which is why it no longer counts as inside.
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{40, 100, 500, 860}));
    EXPECT_FALSE(Screen::insideScreen(*Screen::requestedSafeArea()));
    // In turn: a negative x, no width, a right edge at 500 + 41 = 541 on a 540 wide screen, and a
    // top edge at 900 + 61 = 961 on a 960 high one.
    for (ScreenRect bad : {ScreenRect{-1, 0, 100, 100}, ScreenRect{0, 0, 0, 100}, ScreenRect{500, 0, 41, 100},
                           ScreenRect{0, 900, 100, 61}})
        EXPECT_FALSE(Screen::insideScreen(bad)) << bad.x << "," << bad.y << "," << bad.width << "," << bad.height;
    // An area that exactly fills the screen is inside, so the far edges are inclusive.
    EXPECT_TRUE(Screen::insideScreen({0, 0, 540, 960}));
    // This test does not use the fixture, so it has to reset the static screen state itself.
    Screen::reset();
}
