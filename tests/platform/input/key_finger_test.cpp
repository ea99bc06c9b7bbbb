// Keys and gamepad buttons as the finger: Space or the south button held is
// finger 0 at the spot the UI names, the arrows, the d-pad and the stick move
// it sideways, letting go lifts it; the mouse and the keys never share it.
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_injector.h"
#include "platform/input/input_system.h"

using namespace pal;

namespace {

// Far from the points where these tests put the mouse, so a finger's position tells which device
// it belongs to.
constexpr glm::vec2 kSpot{300, 800};

struct KeyFinger : ::testing::Test {
    Engine engine;
    std::optional<glm::vec2> spot = kSpot;
    bool southPresses = false;

    void SetUp() override {
        engine.registerScene("Empty", 0, [] {});
        engine.loadSceneNow("Empty");
        // Both rules read the fixture's members when they are called, so a test changes the UI's
        // answer just by assigning spot or southPresses.
        engine.ensureService<InputSystem>().setKeyFingerRules(
            {[this] { return spot; }, [this] { return southPresses; }});
    }
    void frame() { engine.frame(1.0f / 60.0f); }
    InputSystem& input() { return *engine.findService<InputSystem>(); }
    // Searches by fingerId, because a touch's place in the list is not its id.
    static std::optional<Touch> finger0() {
        for (int i = 0; i < Input::touchCount(); ++i)
            if (Input::GetTouch(i).fingerId == 0) return Input::GetTouch(i);
        return std::nullopt;
    }
    // Without a finger 0 this also gives Canceled, so it can be called at any time; finger0()
    // tells a cancelled finger from none.
    static TouchPhase phase() { return finger0() ? finger0()->phase : TouchPhase::Canceled; }
};

TEST_F(KeyFinger, SpaceHeldIsTheFingerAtTheSpotAndLettingGoLiftsIt) {
    InputInjector::keyDown(Key::Space);
    frame();
    ASSERT_TRUE(finger0());
    EXPECT_EQ(finger0()->phase, TouchPhase::Began);
    EXPECT_EQ(finger0()->position, kSpot);
    // Finger 0 doubles as mouse button 0, so game code that reads only the mouse hears the key as
    // well.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::lastDevice(), InputDevice::Keyboard);
    frame();
    EXPECT_EQ(phase(), TouchPhase::Stationary);
    InputInjector::keyUp(Key::Space);
    frame();
    EXPECT_EQ(phase(), TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Ended lasts one frame; the finger leaves the list in the next.
    frame();
    EXPECT_FALSE(finger0());
}

TEST_F(KeyFinger, ADownAndUpQueuedTogetherStillMakeATapOverTwoFrames) {
    InputInjector::keyDown(Key::Space);
    // Both events wait in the queue for the same frame. The release is put off to the following
    // one, since a game that looks once a frame would otherwise miss the press.
    InputInjector::keyUp(Key::Space);
    frame();
    EXPECT_EQ(phase(), TouchPhase::Began);
    frame();
    EXPECT_EQ(phase(), TouchPhase::Ended);
}

TEST_F(KeyFinger, ArrowsDpadAndStickMoveItSidewaysAtOneSpeed) {
    struct Case {
        const char* name;
        std::function<void()> lean, stop;
        // Signed share of the full speed: -0.5 is half speed to the left.
        float direction;
    };
    const Case cases[] = {
        {"Right", [] { InputInjector::keyDown(Key::Right); }, [] { InputInjector::keyUp(Key::Right); }, 1},
        {"Left", [] { InputInjector::keyDown(Key::Left); }, [] { InputInjector::keyUp(Key::Left); }, -1},
        {"d-pad right", [] { InputInjector::padDown(PadButton::DpadRight); },
         [] { InputInjector::padUp(PadButton::DpadRight); }, 1},
        {"half stick left", [] { InputInjector::padStick(-0.5f); }, [] { InputInjector::padStick(0); }, -0.5f},
    };
    for (const Case& c : cases) {
        InputInjector::keyDown(Key::Space);
        frame();
        c.lean();
        // 60 frames of 1/60 s make one second, so the distance moved equals the speed itself,
        // times the direction: the half stick ends half of kKeyFingerSpeed to the left.
        for (int f = 0; f < 60; ++f) frame();
        ASSERT_TRUE(finger0()) << c.name;
        EXPECT_EQ(finger0()->phase, TouchPhase::Moved) << c.name;
        EXPECT_NEAR(finger0()->position.x - kSpot.x, c.direction * InputSystem::kKeyFingerSpeed, 1e-3) << c.name;
        EXPECT_EQ(finger0()->position.y, kSpot.y) << c.name;
        c.stop();
        frame();
        EXPECT_EQ(phase(), TouchPhase::Stationary) << c.name;
        InputInjector::keyUp(Key::Space);
        frame();
        // The first frame shows the lift and this one clears it, so the next case starts with a
        // new finger back at the spot.
        frame();
    }
    // Without a finger held the arrows move nothing.
    InputInjector::keyDown(Key::Right);
    frame();
    EXPECT_FALSE(finger0());
}

TEST_F(KeyFinger, TheMouseAndTheKeysNeverShareFingerZero) {
    // The mouse first: Space is only a key then, and its release lifts nothing.
    InputInjector::pointerDown({10, 10});
    frame();
    // Finger 0 is already the pointer's, so this press must neither move it to the spot nor take
    // it over.
    InputInjector::keyDown(Key::Space);
    frame();
    EXPECT_EQ(finger0()->position, glm::vec2(10, 10));
    InputInjector::keyUp(Key::Space);
    frame();
    EXPECT_EQ(phase(), TouchPhase::Stationary);
    InputInjector::pointerUp();
    frame();
    // Two frames again, one for Ended and one to empty the list, before the roles are swapped.
    frame();

    // The keys first: the mouse cannot press, move or lift their finger.
    InputInjector::keyDown(Key::Space);
    frame();
    // A whole click in one frame, while Space holds finger 0. None of it reaches the finger, which
    // stays where it was and ends only with Space's own release.
    InputInjector::pointerDown({10, 10});
    InputInjector::pointerMove({20, 20});
    InputInjector::pointerUp();
    frame();
    EXPECT_EQ(phase(), TouchPhase::Stationary);
    EXPECT_EQ(finger0()->position, kSpot);
    EXPECT_EQ(Input::lastDevice(), InputDevice::Pointer) << "a mouse move still counts as the mouse";
    InputInjector::keyUp(Key::Space);
    frame();
    EXPECT_EQ(phase(), TouchPhase::Ended);
}

TEST_F(KeyFinger, SpaceAndSouthTogetherHoldOneFingerUntilBothLetGo) {
    InputInjector::keyDown(Key::Space);
    frame();
    InputInjector::padDown(PadButton::South);
    frame();
    // South still holds the finger, so the release of the key that began it is not yet a lift.
    InputInjector::keyUp(Key::Space);
    frame();
    EXPECT_EQ(phase(), TouchPhase::Stationary);
    InputInjector::padUp(PadButton::South);
    frame();
    EXPECT_EQ(phase(), TouchPhase::Ended);
}

TEST_F(KeyFinger, SouthPressesTheFocusedControlWhenThereIsOneAndIsNoFingerThen) {
    southPresses = true;
    InputInjector::padDown(PadButton::South);
    frame();
    EXPECT_TRUE(input().confirmPressed());
    EXPECT_FALSE(finger0());
    // What a press means is settled when it goes down. This one was a confirm, so changing the
    // rule now does not turn the held button, or its release, into a finger.
    southPresses = false;  // the panel went away while the button is held
    InputInjector::padUp(PadButton::South);
    frame();
    EXPECT_FALSE(finger0());
    // confirmPressed() holds for the frame of the press and is gone in this one.
    EXPECT_FALSE(input().confirmPressed());

    InputInjector::padDown(PadButton::South);
    frame();
    EXPECT_FALSE(input().confirmPressed());
    EXPECT_EQ(phase(), TouchPhase::Began);
    EXPECT_EQ(Input::lastDevice(), InputDevice::Gamepad);
}

TEST_F(KeyFinger, WithoutASpotTheKeysAreNoFinger) {
    spot.reset();
    InputInjector::keyDown(Key::Space);
    frame();
    EXPECT_FALSE(finger0());
    // The key's own state is kept apart from the finger, so it reads as held even when it makes no
    // touch.
    EXPECT_TRUE(input().keyHeld(Key::Space));
}

TEST_F(KeyFinger, AnUnpluggedPadOrALostWindowCancelsTheFingerWithoutALift) {
    InputInjector::padDown(PadButton::South);
    frame();
    // The button's release may never arrive from a lost pad, so the finger ends here. Canceled
    // instead of Ended keeps a game from taking it for a finished tap.
    InputInjector::padLost();
    frame();
    EXPECT_EQ(phase(), TouchPhase::Canceled);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(input().padHeld(PadButton::South));
    frame();

    InputInjector::keyDown(Key::Space);
    // A second key is held only to show that losing the window forgets all held keys, not just the
    // one that makes the finger.
    InputInjector::keyDown(Key::Right);
    frame();
    InputInjector::focusLost();
    frame();
    EXPECT_EQ(phase(), TouchPhase::Canceled);
    // Focus loss already let go of Space, so this release finds nothing to lift.
    InputInjector::keyUp(Key::Space);  // the window's late release
    frame();
    EXPECT_FALSE(finger0());
    EXPECT_FALSE(input().keyHeld(Key::Right));
    frame();

    // Lost in the frame of the press: the press is seen for a frame, then
    // cancelled, and no finger is left held.
    for (bool pad : {true, false}) {
        if (pad) {
            InputInjector::padDown(PadButton::South);
            InputInjector::padLost();
        } else {
            InputInjector::keyDown(Key::Space);
            InputInjector::focusLost();
        }
        frame();
        EXPECT_EQ(phase(), TouchPhase::Began) << (pad ? "pad" : "window");
        frame();
        EXPECT_EQ(phase(), TouchPhase::Canceled) << (pad ? "pad" : "window");
        frame();
        EXPECT_FALSE(finger0()) << (pad ? "pad" : "window");
        EXPECT_FALSE(Input::GetMouseButton(0)) << (pad ? "pad" : "window");
    }
}

TEST_F(KeyFinger, AKeyFingerTheSystemTakesAwayLeavesFingerZeroToTheMouse) {
    InputInjector::keyDown(Key::Space);
    frame();
    // Cancels finger 0 while Space stays down. The held key does not start a new finger, which
    // leaves the id free for the pointer, and its later release must not lift the pointer's touch.
    InputInjector::cancelTouch(0);
    frame();
    EXPECT_EQ(phase(), TouchPhase::Canceled);
    InputInjector::pointerDown({10, 10});
    frame();
    EXPECT_EQ(phase(), TouchPhase::Began) << "Space is still held, but the finger is the mouse's now";
    EXPECT_EQ(finger0()->position, glm::vec2(10, 10));
    InputInjector::keyUp(Key::Space);
    frame();
    EXPECT_EQ(phase(), TouchPhase::Stationary);
}

TEST_F(KeyFinger, UnderACoverTheKeysAreNoFingerAndNoBackKey) {
    InputInjector::keyDown(Key::Space);
    frame();
    ASSERT_EQ(phase(), TouchPhase::Began);
    // The fixture's address names who blocks, so the call that unblocks has to pass the same one.
    input().setBlocked(this, true);  // a full-screen advertisement comes up
    frame();
    EXPECT_EQ(phase(), TouchPhase::Canceled) << "the held key finger is taken away, not lifted";
    InputInjector::keyUp(Key::Space);
    frame();
    EXPECT_FALSE(finger0());

    // Every input that could make a finger or a back press goes down under the cover, so a single
    // frame shows them all kept from the game.
    InputInjector::padDown(PadButton::South);
    InputInjector::keyDown(Key::Space);
    InputInjector::keyDown(Key::Back);
    InputInjector::padDown(PadButton::East);
    frame();
    EXPECT_FALSE(finger0()) << "no finger at a covered spot";
    EXPECT_FALSE(Input::backKeyPressed());
    // No frame runs between this and the check, so a back press merely hidden by the cover would
    // show up here.
    input().setBlocked(this, false);  // the cover goes later in that frame
    EXPECT_FALSE(Input::backKeyPressed()) << "swallowed, not kept for the rest of the frame";
    frame();
    EXPECT_FALSE(finger0()) << "a key held down under the cover is no finger after it";
    // Both were pressed under the cover, so their releases end no finger either.
    InputInjector::keyUp(Key::Space);
    InputInjector::padUp(PadButton::South);
    frame();
    EXPECT_FALSE(finger0());
}

TEST_F(KeyFinger, BackComesFromEscapeTheEastButtonOrABackPress) {
    // The unary plus turns each lambda into a plain function pointer; the list needs one common
    // type, and every lambda has its own.
    for (auto press : {+[] { InputInjector::keyDown(Key::Back); }, +[] { InputInjector::padDown(PadButton::East); },
                       +[] { InputInjector::pressBack(); }}) {
        press();
        frame();
        EXPECT_TRUE(Input::backKeyPressed());
        frame();
        EXPECT_FALSE(Input::backKeyPressed()) << "once per press";
        // Both releases are sent whichever press came before, so no key or button stays down into
        // the next round.
        InputInjector::keyUp(Key::Back);
        InputInjector::padUp(PadButton::East);
        frame();
    }
}

}  // namespace
