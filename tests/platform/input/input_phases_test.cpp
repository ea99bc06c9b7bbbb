// Touch phases and the primary pointer, driven through the injector.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/input_injector.h"

using namespace pal;

namespace {

// Queues pointer and back key events through InputInjector, runs engine frames, and reads the
// outcome through the static Input calls. Events take effect only when a frame runs, so each check
// describes the frame just before it. Several moves can merge into one frame, while a press and
// its release are spread over two so that both phases can be seen. An ended or cancelled touch
// stays listed for one frame and is then gone.
struct InputPhases : ::testing::Test {
    Engine engine;
    void SetUp() override {
        engine.registerScene("Empty", 0, [] {});
        engine.loadSceneNow("Empty");
    }
    void frame() { engine.frame(1.0f / 60.0f); }
    // Index 0 of the touch list, which is not always finger 0: with only finger 1 down, finger 1
    // is found here.
    static Touch touch0() { return Input::GetTouch(0); }
};

TEST_F(InputPhases, AFingerGoesThroughBeganMovedStationaryEnded) {
    InputInjector::pointerDown({100, 200});
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(touch0().phase, TouchPhase::Began);
    EXPECT_EQ(touch0().position, glm::vec2(100, 200));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    InputInjector::pointerMove({110, 190});
    // Both moves fall into one frame, so the delta runs from the last frame's position to the
    // final one: (130, 180) - (100, 200) = (30, -20).
    InputInjector::pointerMove({130, 180});
    frame();
    EXPECT_EQ(touch0().phase, TouchPhase::Moved);
    EXPECT_EQ(touch0().deltaPosition, glm::vec2(30, -20));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(130, 180));

    // Moving back to where the frame started is no movement.
    InputInjector::pointerMove({140, 180});
    InputInjector::pointerMove({130, 180});
    frame();
    EXPECT_EQ(touch0().phase, TouchPhase::Stationary);
    // A frame without any events keeps the finger Stationary too.
    frame();
    EXPECT_EQ(touch0().phase, TouchPhase::Stationary);

    InputInjector::pointerUp();
    frame();
    // The lifted finger is still listed for this one frame so that Ended can be read, although the
    // button already reads as up.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(touch0().phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputPhases, DownAndUpInOneFrameStillGiveABeganFrameThenAnEndedFrame) {
    InputInjector::pointerDown({10, 10});
    InputInjector::pointerMove({20, 10});
    InputInjector::pointerUp();
    InputInjector::pointerDown({50, 50});
    InputInjector::pointerUp();

    std::vector<TouchPhase> seen;
    std::vector<glm::vec2> where;
    // Five events take four frames. The first press takes a frame alone, its move and release
    // share the second, and the next press waits for the third because finger 0 is still ending in
    // the second.
    for (int i = 0; i < 4; ++i) {
        frame();
        ASSERT_EQ(Input::touchCount(), 1) << "frame " << i;
        seen.push_back(touch0().phase);
        where.push_back(touch0().position);
    }
    EXPECT_EQ(seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                             TouchPhase::Ended}));
    // The press is seen where it happened; the move before the release counts.
    EXPECT_EQ(where, (std::vector<glm::vec2>{{10, 10}, {20, 10}, {50, 50}, {50, 50}}));
    // Nothing may stay queued, or it would show up in a later frame.
    EXPECT_EQ(InputInjector::pending(), 0u);
}

TEST_F(InputPhases, CancelledTouchEndsThePointerAsCanceled) {
    InputInjector::pointerDown({5, 5});
    frame();
    InputInjector::cancelTouch();
    frame();
    EXPECT_EQ(touch0().phase, TouchPhase::Canceled);
    // A cancel also reports the button going up, so code that must tell a lost touch from a real
    // release has to look at the phase.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputPhases, FingersAreTrackedApartAndOnlyFingerZeroDrivesThePointer) {
    InputInjector::pointerDown({1, 1}, 1);
    frame();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(touch0().fingerId, 1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    InputInjector::pointerDown({2, 2}, 0);
    // The other finger's press does not hold this move back; both take effect in the same frame.
    InputInjector::pointerMove({3, 1}, 1);
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // Finger 0 came second but is listed first, which shifts finger 1 from index 0 to index 1.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(InputPhases, BackKeyCountsOncePerFrameAndOtherButtonsReadUp) {
    InputInjector::pressBack();
    InputInjector::pressBack();
    // Takes only the first of the two queued presses.
    frame();
    EXPECT_TRUE(Input::backKeyPressed());
    frame();
    EXPECT_TRUE(Input::backKeyPressed());  // the second press, a frame later
    frame();
    EXPECT_FALSE(Input::backKeyPressed());

    InputInjector::pointerDown({1, 1});
    frame();
    // A touch drives button 0 alone, so the others read up even while finger 0 is down.
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(2));
}

TEST_F(InputPhases, BadTouchIndexAndStrayReleaseAreHarmless) {
    // Must exist before the bad GetTouch call so that its warning is caught.
    log::Capture capture;
    InputInjector::pointerUp();  // a release we never saw pressed
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
    const Touch t = Input::GetTouch(3);
    // An index out of range gives a placeholder, finger -1 and Canceled, that matches no real
    // finger.
    EXPECT_EQ(t.fingerId, -1);
    EXPECT_EQ(t.phase, TouchPhase::Canceled);
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "GetTouch(3)"));
}

TEST_F(InputPhases, HoverMovesFollowThePointerWithoutATouch) {
    InputInjector::pointerMove({300, 400});
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // The pointer position follows moves without a press, so hovering works while the touch list
    // stays empty.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(300, 400));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

}  // namespace
