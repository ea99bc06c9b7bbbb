// Playing scripts against a small test game: input lands where a player's
// would, time passes in whole frames, and a failed line stops the run and
// says what it expected and what it found.
#include <gtest/gtest.h>

#include "automation_fixture.h"
#include "platform/automation/game_hooks.h"
#include "platform/automation/reference_canvas.h"

using namespace pal;
using namespace automation_test;

TEST_F(AutomationTest, TapByLabelOrByPathClicksTheButtonAndTheSceneChanges) {
    for (const char* tap : {"tap \"Play\"", "tap Canvas/Play", "tap label Play"}) {
        // The tap before left the game in Level, so each form of the target starts again from Menu
        // with the count at zero.
        engine.loadSceneNow("Menu");
        clicks = 0;
        const auto r = run(std::string(tap) + "\nexpect scene Level\n");
        EXPECT_TRUE(r.ok) << tap << ": " << r.message;
        EXPECT_EQ(clicks, 1) << tap;
    }
}

// The press outlives the script that made it: the first run ends with the button held, and the
// release in the second run completes the click. The half second between them is 30 frames in
// which holding alone must do nothing.
TEST_F(AutomationTest, PressAloneDoesNotClickUntilTheRelease) {
    EXPECT_TRUE(run("press Canvas/Play\nwait 0.5\nexpect scene Menu\n").ok);
    EXPECT_EQ(clicks, 0);
    const auto r = run("release\nexpect scene Level\n");
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(clicks, 1);
}

TEST_F(AutomationTest, AFailedExpectationNamesTheLineAndBothValuesAndStopsTheRun) {
    const auto r = run(
        "# coins\n"
        "expect text Canvas/Coins \"30\"\n"
        "set pref Coins int 5\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "t.txt:2: expect text Canvas/Coins \"30\": expected \"30\", actual \"0\"");
    EXPECT_FALSE(store.hasKey("Coins"));  // nothing after the failed line ran
}

TEST_F(AutomationTest, ExpectationsReportWhatTheyFound) {
    // One pref of each type, written straight to the store, so the cases below don't depend on set
    // pref working.
    store.setInt("Coins", 30);
    store.setFloat("isJSONLoaded", 1.0f);
    store.setString("diveType", "Head");
    struct Case {
        const char* line;
        const char* failure;  // empty: passes
    };
    // A child of a hidden panel counts as not shown. A missing object is an error even where false
    // is expected, so a mistyped path can't pass as hidden. Prefs are compared by their stored
    // type: 1 matches the float 1.0, and quotes round 30 make no difference to an int. A pref that
    // was never set doesn't equal 0.
    const Case cases[] = {
        {"expect scene Menu", ""},
        {"expect scene Gallery", "expected \"Gallery\", actual \"Menu\""},
        {"expect text Canvas/Play \"Play\"", ""},  // a button's label
        {"expect shown Canvas/Panel false", ""},
        {"expect shown Canvas/Panel/Again true", "expected true, actual false"},
        {"expect shown Canvas/Nothing false", "there is no object at 'Canvas/Nothing'"},
        {"expect text Canvas/Blank \"x\"", "shows no text"},
        {"expect pref Coins 30", ""},
        {"expect pref Coins 31", "expected 31, actual 30 (int)"},
        {"expect pref Coins \"30\"", ""},
        {"expect pref isJSONLoaded 1", ""},
        {"expect pref isJSONLoaded 1.5", "expected 1.5, actual 1 (float)"},
        {"expect pref diveType Head", ""},
        {"expect pref diveType Legs", "expected Legs, actual \"Head\" (string)"},
        {"expect pref Level 0", "expected 0, actual not set"},
    };
    for (const Case& c : cases) {
        const auto r = run(c.line);
        // Passing needs its own branch, because searching a message for an empty string always
        // succeeds.
        if (*c.failure == '\0') {
            EXPECT_TRUE(r.ok) << c.line << ": " << r.message;
        } else {
            EXPECT_FALSE(r.ok) << c.line;
            EXPECT_NE(r.message.find(c.failure), std::string::npos) << c.line << " -> " << r.message;
        }
    }
}

TEST_F(AutomationTest, CommandsAboutTheGameUseWhatTheGameLends) {
    // The hooks are one shared instance, so whatever was lent earlier is withdrawn first. Three
    // states are then told apart: nothing lent, a control lent but not on screen, and a control
    // that can be tapped.
    automation::GameHooks& hooks = automation::GameHooks::instance();
    hooks.withdraw("replay");
    hooks.withdraw("replaying");
    EXPECT_NE(run("replay").message.find("this game has no control for 'replay'"), std::string::npos);
    EXPECT_NE(run("expect replaying false").message.find("this game has no 'replaying'"), std::string::npos);

    std::string shownControl;
    bool replaying = false;
    // The function is asked when the command runs, not when it is lent. An empty path means the
    // control isn't shown now, so setting shownControl later is enough to make replay work.
    hooks.lendControl("replay", [&] { return shownControl; });
    hooks.lendFlag("replaying", [&] { return replaying; });
    EXPECT_NE(run("replay").message.find("no control for 'replay' is shown"), std::string::npos);
    shownControl = "Canvas/Play";
    EXPECT_TRUE(run("replay\nexpect scene Level").ok) << "the lent control was tapped";
    EXPECT_TRUE(run("expect replaying false").ok);
    replaying = true;
    EXPECT_NE(run("expect replaying false").message.find("expected false, actual true"), std::string::npos);
    // Both functions hold references to this test's locals, so they must be gone before it
    // returns, or a later call would read dead variables.
    hooks.withdraw("replay");
    hooks.withdraw("replaying");
}

TEST_F(AutomationTest, TargetsThatAPlayerCouldNotTapAreErrors) {
    // A label has to pick out one visible button. With two alike, the message lists both paths so
    // that the script can name one of them instead.
    const std::pair<const char*, const char*> cases[] = {
        {"tap Canvas/Panel/Again", "'Canvas/Panel/Again' is not shown"},
        {"tap Canvas/Missing", "there is no object at 'Canvas/Missing'"},
        {"tap \"Nobody\"", "no visible button is labelled \"Nobody\""},
        {"tap \"Twin\"", "several visible buttons are labelled \"Twin\" (Canvas/TwinA, Canvas/TwinB)"},
        {"tap Canvas/Shrunk", "'Canvas/Shrunk' has no size on the screen"},
        {"tap Canvas/Away", "'Canvas/Away' is off the screen"},
        {"tap Canvas/Blank", ""},  // shown and sized: a tap that hits no control is still a tap
    };
    for (const auto& [line, failure] : cases) {
        const auto r = run(line);
        EXPECT_EQ(r.ok, *failure == '\0') << line;
        // An empty failure is found in any message, so for the last case it is the check of ok
        // above that decides.
        EXPECT_NE(r.message.find(failure), std::string::npos) << line << " -> " << r.message;
    }
}

TEST_F(AutomationTest, SetPrefWritesEachType) {
    ASSERT_TRUE(run("set pref Coins int 120\nset pref v float 2.5\nset pref d string \"Legs first\"").ok);
    EXPECT_EQ(store.getInt("Coins"), 120);
    EXPECT_EQ(store.getFloat("v"), 2.5f);
    EXPECT_EQ(store.getString("d"), "Legs first");
}

TEST_F(AutomationTest, WaitAndFramesRunWholeFramesAtTheFixedRate) {
    const long before = engine.time().frame;
    // At 60 frames a second 0.5 s is 30 frames. The 3 asked for make 33, and a wait of 0 adds
    // none.
    const auto r = run("wait 0.5\nframes 3\nwait 0");
    EXPECT_EQ(r.frames, 33);
    EXPECT_EQ(engine.time().frame - before, 33);
    // The frame count is compared as a difference but the clock as it stands, so the fixture has
    // to hand over an engine whose clock is still at zero.
    EXPECT_NEAR(engine.time().time, 33.0 / 60.0, 1e-6);
}

TEST_F(AutomationTest, TouchesArriveAtTheReferenceCanvasPointScaledToTheScreen) {
    Screen::setSize(540, 960);  // half the reference canvas
    engine.loadSceneNow("Level");
    // Script points are on the 1080 by 1920 canvas. At half size 1080,0 lands on 540,0 and 540,960
    // on 270,480, both exact in floats, so they are compared without a tolerance.
    const auto r = run("touch down 1080 0\ntouch move 540 960\ntouch up\nkey back\n");
    ASSERT_TRUE(r.ok) << r.message;
    const TouchLog* log = touchLog();
    ASSERT_NE(log, nullptr);
    ASSERT_EQ(log->touches.size(), 3u);
    EXPECT_EQ(log->touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(log->touches[0].position, glm::vec2(540, 0));
    EXPECT_EQ(log->touches[1].phase, TouchPhase::Moved);
    EXPECT_EQ(log->touches[1].position, glm::vec2(270, 480));
    EXPECT_EQ(log->touches[2].phase, TouchPhase::Ended);
    EXPECT_EQ(log->backPresses, 1);
}

TEST_F(AutomationTest, AScreenOfAnotherShapeKeepsTheCanvasCentredAndScaled) {
    Screen::setSize(1000, 1000);
    const float s = Screen::referenceScale(1000, 1000);
    // The middle of the canvas must land on the middle of the screen whatever the scale. The right
    // edge then lies 540 canvas units from it, times the scale, and going there and back must
    // return the point.
    EXPECT_EQ(automation::referenceToScreen({540, 960}), glm::vec2(500, 500));
    EXPECT_NEAR(automation::referenceToScreen({1080, 960}).x, 500 + 540 * s, 1e-3);
    const glm::vec2 back = automation::screenToReference(automation::referenceToScreen({100, 1700}));
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 1700, 1e-3);
}

TEST_F(AutomationTest, SceneLoadsAsTheGameWouldAndUnknownScenesAreNamed) {
    EXPECT_TRUE(run("scene Level\nexpect scene Level").ok);
    const auto r = run("scene Gallery");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("there is no scene \"Gallery\" (there are \"Menu\", \"Level\")"), std::string::npos)
        << r.message;
}

TEST_F(AutomationTest, QuittingEndsTheRunAndLinesAfterItFail) {
    EXPECT_TRUE(run("tap \"Quit\"").ok);  // quitting on the last line is how a script may end
    // The request to quit outlasts the run, so it is cleared and Menu loaded again before the
    // second script. Otherwise that script would start in a game that is already stopping.
    app::clearQuit();
    engine.loadSceneNow("Menu");
    const auto r = run("tap \"Quit\"\nexpect scene Menu");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("t.txt:2:"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("had stopped"), std::string::npos) << r.message;
}

TEST_F(AutomationTest, AStepThatStopsEndsTheRun) {
    int steps = 0;
    // The runner leaves the stepping to this function, which plays one frame and says whether to
    // go on. It answers true for steps 1 to 4 and false on the fifth.
    automation::ScriptRunner runner(engine, {60, "w.txt"}, [&] {
        engine.frame(1 / 60.0f);
        return ++steps < 5;  // the window closes on the fifth frame
    });
    const auto r = runner.run(automation::parseScript("wait 1\nexpect scene Menu").commands);
    EXPECT_EQ(steps, 5);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("w.txt:2:"), std::string::npos) << r.message;
}
