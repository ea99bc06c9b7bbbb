// Pointer events on buttons and the event system's selection.
#include "platform/core/log.h"
#include "platform/ui/event_system.h"
#include "ui_test_support.h"

using namespace pal;
using namespace uitest;
using Events = std::vector<std::string>;

namespace {

// Button "A" centred at (-200, 0) and "B" at (200, 0), both 200 x 100; the
// rest of the screen is empty.
struct UiButtonEvents : UiTest {
    Button* a = nullptr;
    Button* b = nullptr;
    // Pointer positions are given as offsets from the middle of the screen, matching the buttons'
    // anchored positions. The point for nothing lies 500 up, far above the buttons' top edge at
    // 50.
    const glm::vec2 onA = at(-200, 0), onB = at(200, 0), onNothing = at(0, 500);

    // Both buttons write to the same events list, so one take() shows the order of events across
    // them.
    void SetUp() override {
        load([this] {
            Object& c = canvas();
            a = &button(c, "A", {-200, 0}, {200, 100}, events);
            b = &button(c, "B", {200, 0}, {200, 100}, events);
        });
    }
    // Press and release at one point, with no move between them.
    void tap(glm::vec2 p) {
        press(p);
        release();
    }
};

// The selection changes on the press, before any click. take() hands over the events so far and
// empties the list, so each check sees only what came after the previous one.
TEST_F(UiButtonEvents, AClickSelectsTheButtonAndPressHeldShowsPressed) {
    press(onA);
    EXPECT_EQ(take(), (Events{"A.down"}));
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), &a->object());
    EXPECT_TRUE(a->isPressed());
    moveTo(onA + glm::vec2(30, 20));  // still over it
    release();
    EXPECT_EQ(take(), (Events{"A.up", "A.click"}));
    EXPECT_FALSE(a->isPressed());
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), &a->object());  // selection stays after the click
}

// The button that took the press keeps the pointer until the release: A still gets its up after
// the exit, only without a click.
TEST_F(UiButtonEvents, SlidingOffGivesPressThenExitAndNoClick) {
    press(onA);
    moveTo(onNothing);
    EXPECT_FALSE(a->isPressed());
    moveTo(onB);  // over another button: it gets nothing
    release();
    EXPECT_EQ(take(), (Events{"A.down", "A.exit", "A.up"}));
}

TEST_F(UiButtonEvents, SlidingOffAndBackStillClicks) {
    press(onA);
    moveTo(onNothing);
    moveTo(onA);
    // Coming back restores the pressed state without an event of its own, which is why the list
    // below has nothing between the exit and the up.
    EXPECT_TRUE(a->isPressed());
    release();
    EXPECT_EQ(take(), (Events{"A.down", "A.exit", "A.up", "A.click"}));
}

TEST_F(UiButtonEvents, ReleaseOverAButtonAfterAPressElsewhereDoesNothing) {
    for (glm::vec2 start : {onNothing, onB}) {
        // Drops the events left by the previous start, so that they are not blamed on this one.
        take();
        press(start);
        moveTo(onA);
        release();
        // A press that starts on B may rightly give events of B, so only those whose name begins
        // with "A." are refused.
        for (const std::string& e : take()) EXPECT_NE(e.substr(0, 2), "A.") << e;
    }
}

TEST_F(UiButtonEvents, APressOnNothingClearsTheSelection) {
    tap(onA);
    // Without a selection to begin with, the empty result after the next tap would prove nothing,
    // so the test stops here if this fails.
    ASSERT_EQ(EventSystem::currentSelectedGameObject(), &a->object());
    tap(onNothing);
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
    tap(onB);
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), &b->object());
}

TEST_F(UiButtonEvents, ANonResponsiveButtonNeitherSelectsNorClicksNorLetsThePressThrough) {
    const std::vector<std::pair<std::string, std::function<void(Button&)>>> ways = {
        {"not interactable", [](Button& x) { x.interactable = false; }},
        {"component off", [](Button& x) { x.setEnabled(false); }},
    };
    for (auto& [why, makeUnresponsive] : ways) {
        SCOPED_TRACE(why);
        // Each way leaves the button unresponsive, so both switches are set back before the next
        // one is tried alone.
        a->interactable = true;
        a->setEnabled(true);
        // Selecting B first makes the empty selection below meaningful: the press on the
        // unresponsive A has cleared it. The take() then drops B's own events.
        tap(onB);
        take();
        makeUnresponsive(*a);
        tap(onA);
        EXPECT_EQ(take(), Events{});
        EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
        EXPECT_FALSE(a->isPressed());
    }
}

TEST_F(UiButtonEvents, ButtonTurnedOffWhileHeldIsReleasedWithoutAClick) {
    press(onA);
    // The button is turned off between press and release. The up still arrives, so whoever reacted
    // to the down can undo it, but the click is judged by the state at the release.
    a->interactable = false;
    release();
    EXPECT_EQ(take(), (Events{"A.down", "A.up"}));
}

TEST_F(UiButtonEvents, ACancelledTouchReleasesWithoutAClick) {
    press(onA);
    InputInjector::cancelTouch();
    // The cancel is only injected input; a frame has to run before the button hears of it.
    frame();
    EXPECT_EQ(take(), (Events{"A.down", "A.up"}));
    EXPECT_FALSE(a->isPressed());
}

TEST_F(UiButtonEvents, ClicksAreSeenByUpdateInTheFrameOfTheRelease) {
    struct Watcher : Component {
        Button* watched = nullptr;
        bool clicked = false;
        long clickFrame = -1, seenFrame = -1;
        void Update() override {
            // Only the first Update that finds the flag set is recorded; later frames leave the
            // number alone.
            if (clicked && seenFrame < 0) seenFrame = Time::frameCount();
        }
    };
    // The pointer is declared outside the load because the click handler captures it by reference
    // and runs long after the building lambda has returned.
    Watcher* w = nullptr;
    load([&] {
        Object& c = canvas();
        Button& btn = button(c, "A", {-200, 0}, {200, 100}, events);
        w = &c.addComponent<Watcher>();
        btn.onClick.push_back([&w] {
            w->clicked = true;
            w->clickFrame = Time::frameCount();
        });
    });
    frame();
    tap(onA);
    // Equal numbers mean the click was delivered before Update ran in that frame; delivery after
    // Update would make the seen frame one later.
    EXPECT_EQ(w->seenFrame, w->clickFrame);
}

TEST_F(UiButtonEvents, AClickHandlerMayDestroyItsButton) {
    // Placed first in the list, so the button is destroyed while the listeners after it are still
    // waiting for their turn.
    a->onClick.insert(a->onClick.begin(), [this] { engine.destroy(&a->object()); });
    // After the tap the raw pointer must not be used any more, so the test asks a handle, which
    // reads as empty once its button is destroyed.
    Handle<Button> handle(a);
    tap(onA);
    EXPECT_FALSE(handle);
    EXPECT_EQ(take(), (Events{"A.down", "A.up", "A.click"}));  // the rest of its listeners still ran
    tap(onA);  // nothing there now
    EXPECT_EQ(take(), Events{});
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
}

TEST_F(UiButtonEvents, SelectionCanBeSetAndReadsEmptyOnceTheObjectIsGone) {
    EventSystem::setSelectedGameObject(&b->object());
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), &b->object());
    engine.destroy(&b->object());
    // No frame runs between the destroy and this read, so the selection must not hand out the old
    // pointer even for a moment.
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
}

}  // namespace
