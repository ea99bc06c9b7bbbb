// The dive control in an arena: the angle readout follows the finger's offset
// from where it went down, on frames in which it moves; lifting the finger
// starts the run-up, a cancelled touch does not.
#include <functional>

#include "platform/app/screen.h"
#include "platform/input/input_injector.h"
#include "platform/ui/hit_test.h"
#include "scenes/dive_level_fixture.h"

namespace {
constexpr const char* kDegree = "Canvas/Controls/AngleReadout/Degree";
constexpr glm::vec2 kStart{540, 1000};

class DiveControlTest : public DiveLevelTest {
protected:
    void SetUp() override {
        DiveLevelTest::SetUp();
        startLevel(0);
        play();
    }
    // One frame in which the finger moves (up a pixel) while it stays `dx` right of its start.
    void moveAt(float dx) { touchMove(kStart + glm::vec2(dx, float(++lift_))); }
    bool running() { return gm().mainPlayer->getComponent<pal::Animator>()->GetBool("CanRun"); }

    int lift_ = 0;
};
}  // namespace

TEST_F(DiveControlTest, TwelvePixelsRightAddsOneDegreePerMovingFrameUpToFifteen) {
    const std::string before = text(kDegree);
    touchDown(kStart);
    EXPECT_EQ(text(kDegree), before) << "a touch that has not moved changes nothing";
    for (int f = 1; f <= 7; ++f) {
        moveAt(12);
        EXPECT_EQ(text(kDegree), std::to_string(f) + " \u00B0");
    }
    frames(30);  // the finger rests far from its start
    EXPECT_EQ(text(kDegree), "7 \u00B0");
    for (int f = 0; f < 10; ++f) moveAt(12);
    EXPECT_EQ(text(kDegree), "15 \u00B0") << "held at the most";
    for (int f = 0; f < 3; ++f) moveAt(-12);
    EXPECT_EQ(text(kDegree), "12 \u00B0") << "left of the start lowers it again";
    for (int f = 0; f < 20; ++f) moveAt(-12);
    EXPECT_EQ(text(kDegree), "0 \u00B0") << "never below 0";
    EXPECT_TRUE(gm().mainPlayer->getComponent<pal::Animator>()->GetBool("ismakingAngle"));
    EXPECT_FALSE(running());
}

TEST_F(DiveControlTest, ACancelledTouchDoesNotStartTheRunUpButTheNextLiftDoes) {
    touchDown(kStart);
    moveAt(30);
    pal::InputInjector::cancelTouch();
    frames(60);
    EXPECT_FALSE(running());
    EXPECT_FALSE(shown("Diver/Flyer"));
    EXPECT_TRUE(shown("AimMarker/Point"));

    touchDown(kStart);
    touchUp();
    EXPECT_FALSE(shown("AimMarker/Point"));
    EXPECT_TRUE(runUntil([&] { return shown("Diver/Flyer"); }, 0.6)) << "the flight begins half a second on";
    EXPECT_TRUE(running());
}

TEST_F(DiveControlTest, TouchesBeforePlayBeginsAreNotRead) {
    // A fresh level: the target panel is up and the player may not act yet.
    startLevel(0);
    touchDown(kStart);
    touchMove(kStart + glm::vec2(100, 5));
    touchUp();
    run(1);
    EXPECT_EQ(text(kDegree), "0 \u00B0");
    EXPECT_FALSE(shown("Diver/Flyer"));
}

// Only a touch that begins on open sky aims and starts a dive: one that begins
// on a shown control is the control's, wherever it is lifted.
TEST_F(DiveControlTest, ATouchThatBeginsOnAControlNeverStartsOrAimsADive) {
    const std::string before = text(kDegree);
    struct Case {
        const char* name;
        std::function<void()> touch;
    } cases[] = {
        {"the exit panel's STAY",
         [&] {
             back();
             run(0.4);
             tap("Canvas/ExitPanel/Frame/No");
             run(0.4);
         }},
        {"the status list's button", [&] { tap("Canvas/StatusPanel/StatusButton"); }},
        {"a control, dragged off onto the sky",
         [&] {
             press("Canvas/StatusPanel/StatusButton");
             touchMove(kStart);
             moveAt(40);
             touchUp();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.touch();
        run(1.0);
        EXPECT_FALSE(running());
        EXPECT_FALSE(shown("Diver/Flyer"));
        EXPECT_TRUE(shown("AimMarker/Point"));
        EXPECT_EQ(text(kDegree), before);
    }
    EXPECT_FALSE(shown("Canvas/ExitPanel"));

    // A touch that begins on the sky still dives, even lifted over a control.
    touchDown(kStart);
    touchMove(*pal::ui::screenCenter("Canvas/StatusPanel/StatusButton"));
    touchUp();
    EXPECT_TRUE(runUntil([&] { return shown("Diver/Flyer"); }, 0.6));
}

namespace {
class DiveControlOnScreen : public DiveLevelTest, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    void SetUp() override {
        DiveLevelTest::SetUp();
        pal::Screen::setSize(GetParam().x, GetParam().y);
        startLevel(0);
        play();
    }
};
}  // namespace

// The offset counts in canvas units: the same drag across the screen reads
// the same angle on a small window as on a large one.
TEST_P(DiveControlOnScreen, TheSameDragReadsTheSameAngle) {
    const float scale = float(GetParam().x) / 1080.0f;
    const glm::vec2 start = kStart * scale;
    touchDown(start);
    for (int f = 1; f <= 5; ++f) touchMove(start + glm::vec2(12 * scale, float(f)));
    EXPECT_EQ(text(kDegree), "5 \u00B0");
}

INSTANTIATE_TEST_SUITE_P(Sizes, DiveControlOnScreen, ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1620, 2880)),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });
