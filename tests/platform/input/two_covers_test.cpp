// Two covers over the game at once (an advertisement, and the page's picture
// asking to turn the phone): the game stays paused and deaf until the last
// one goes, whichever goes first.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/input_injector.h"
#include "platform/input/input_system.h"

using namespace pal;

namespace {

// Blocks the input and holds game time under its own address, so two Covers are two separate
// holds, and each must be let go through the object that set it.
struct Cover {
    void set(bool on) {
        Engine::current().findService<InputSystem>()->setBlocked(this, on);
        Time::holdGameTime(this, on);
    }
};

struct TwoCovers : ::testing::Test {
    Engine engine;
    Cover advertisement, turnThePhone;

    void SetUp() override {
        engine.registerScene("Empty", 0, [] {});
        engine.loadSceneNow("Empty");
        // Cover::set uses the result of findService without a check, so the service has to exist
        // before a cover is raised.
        engine.ensureService<InputSystem>();
    }
    void frame() { engine.frame(1.0f / 60.0f); }
    // What the game sees of a second of play: game time passed, and whether
    // a tap and the back key reached it.
    struct Seen {
        double gameSeconds;
        bool tapped;
        bool back;
    };
    // 60 frames of 1/60 s: a tap held for the first half, then half a second to let it end, so no
    // finger is left for the next call. The press and the back key each show for a single frame,
    // which is why the flags gather over the loop.
    Seen play() {
        const double before = Time::time();
        bool tapped = false, back = false;
        InputInjector::pointerDown({100, 100});
        InputInjector::pressBack();
        for (int i = 0; i < 30; ++i) {
            frame();
            tapped = tapped || Input::GetMouseButtonDown(0);
            back = back || Input::backKeyPressed();
        }
        InputInjector::pointerUp();
        for (int i = 0; i < 30; ++i) frame();
        return {Time::time() - before, tapped, back};
    }
    void expectPaused(const char* when) {
        const Seen s = play();
        // Compared exactly, since held time adds nothing at all; the running case needs a
        // tolerance for 60 rounded steps.
        EXPECT_EQ(s.gameSeconds, 0.0) << when;
        EXPECT_FALSE(s.tapped) << when;
        EXPECT_FALSE(s.back) << when;
    }
    void expectPlaying(const char* when) {
        const Seen s = play();
        EXPECT_NEAR(s.gameSeconds, 1.0, 1e-4) << when;
        EXPECT_TRUE(s.tapped) << when;
        EXPECT_TRUE(s.back) << when;
    }
};

TEST_F(TwoCovers, TheGameGoesOnOnlyWhenTheLastCoverGoesWhicheverGoesFirst) {
    // Both orders run on the same engine, so the second round also shows that the first left no
    // hold behind.
    for (const bool advertisementGoesFirst : {true, false}) {
        SCOPED_TRACE(advertisementGoesFirst ? "the advertisement ends first" : "the phone is turned upright first");
        Cover& first = advertisementGoesFirst ? advertisement : turnThePhone;
        Cover& last = advertisementGoesFirst ? turnThePhone : advertisement;
        advertisement.set(true);
        turnThePhone.set(true);
        expectPaused("under both covers");
        first.set(false);
        expectPaused("under the other cover");
        // With a mere count of covers, two releases would bring 2 down to 0 and start the game
        // under the other cover.
        first.set(false);  // said twice: still not the last
        expectPaused("under the other cover, the first one let go twice");
        last.set(false);
        expectPlaying("with no cover");
    }
}

TEST_F(TwoCovers, ASecondCoverOverTheFirstTakesNoFingerAgainAndACoverSaidTwiceIsOneCover) {
    InputInjector::pointerDown({50, 50});
    frame();
    advertisement.set(true);
    // The reverse of letting go twice: one set(false) at the end must be enough to undo both
    // calls.
    advertisement.set(true);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled) << "the game's finger is taken away once";
    InputInjector::pointerUp();
    frame();
    InputInjector::pointerDown({60, 60});  // a finger on the advertisement
    frame();
    turnThePhone.set(true);
    frame();
    // Read from the service, because Input is the game's view and no press gets through to it
    // under a cover.
    const auto& onTheCover = engine.findService<InputSystem>()->touches();
    ASSERT_EQ(onTheCover.size(), 1u);
    EXPECT_NE(onTheCover[0].phase, TouchPhase::Canceled) << "the finger on the covering UI stays";
    InputInjector::pointerUp();
    frame();
    // The cover raised last goes first here, and the advertisement is let go only once.
    turnThePhone.set(false);
    advertisement.set(false);
    expectPlaying("both covers gone, the advertisement's said twice");
}

}  // namespace
