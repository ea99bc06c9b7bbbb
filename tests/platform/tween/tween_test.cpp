// How a tween runs: defaults, delay, "from", speed, loops, time scale, the
// kinds of tween and what bad parameters fall back to.
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "platform/core/log.h"
#include "tween_fixture.h"

using namespace pal;
using namespace pal::test;

namespace {
// These tests start one or more tweens, advance game time with seconds() and compare the object's
// transform, Tween::Count() and the calls recorded by the listener. The durations and waits are
// sums of powers of two such as 0.125, which floats hold exactly, so a check placed on the last
// frame does not drift by rounding. Checks in mid-flight use a tolerance or a hand-worked value,
// while checks at the end mostly demand exact equality.
struct TweenRunTest : TweenFixture {};
}  // namespace

TEST_F(TweenRunTest, DefaultsAreEaseOutExpoOverOneSecondOfGameTimeAndTheEndIsSetExactly) {
    // None of these three values has an exact float form, so an end reached by adding up or
    // interpolating could miss by the last bit. The equality check below holds only if the end
    // value itself is assigned.
    const glm::vec3 end(0.3f, 0.7f, 0.1f);
    Tween::ScaleTo(*box, end);
    seconds(0.25f);
    EXPECT_FLOAT_EQ(box->localScale().x, ease(Ease::EaseOutExpo, 1, 0.3f, 0.25f));
    seconds(0.625f);
    // At 0.875 s of 1 s the tween must still be short of its end and counted; the next 0.125 s
    // both sets the end and removes it.
    EXPECT_NE(box->localScale(), end);
    EXPECT_EQ(Tween::Count(), 1u);
    seconds(0.125f);
    EXPECT_EQ(box->localScale(), end);
    EXPECT_EQ(Tween::Count(), 0u);
}

// The start value is read when the delay runs out, not when MoveTo is called, so changes made
// during the wait are kept.
TEST_F(TweenRunTest, WaitsOutItsDelayThenStartsFromTheValueAtThatMoment) {
    TweenParams p = linear(1, done());
    p.delay = 0.5f;
    Tween::MoveTo(*box, {10, 0, 0}, p);
    seconds(0.25f);
    EXPECT_EQ(box->position(), glm::vec3(0.0f));
    box->setPosition({2, 0, 0});  // moved by someone else while the tween waits
    seconds(0.5f);                // 0.25 s past the delay
    // A quarter of the way from 2 to 10 is 2 + 8 * 0.25 = 4. A start captured at the call, x = 0,
    // would give 2.5 instead.
    EXPECT_FLOAT_EQ(box->position().x, 4.0f);
    seconds(0.75f);
    EXPECT_EQ(box->position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"done"}));
}

TEST_F(TweenRunTest, ScaleFromJumpsToItsStartAtOnceAndReturnsToTheScaleItHad) {
    box->setLocalScale(glm::vec3(2.0f));
    // Having jumped, it owns the scale at once: this one must not pull it away during the delay.
    Tween::ScaleTo(*box, glm::vec3(5.0f), linear(1, done()));
    TweenParams p = linear(0.5f);
    p.delay = 0.25f;
    // The scale at this moment, 2, becomes the end of the tween, and the argument becomes its
    // start.
    Tween::ScaleFrom(*box, glm::vec3(0.0f), p);
    EXPECT_EQ(box->localScale(), glm::vec3(0.0f));  // before any frame runs
    seconds(0.125f);
    EXPECT_EQ(box->localScale(), glm::vec3(0.0f));  // held through the delay
    seconds(0.375f);
    // At 0.5 s in all, 0.25 s is delay and 0.25 s is half of the run, so the scale is halfway from
    // 0 to 2.
    EXPECT_FLOAT_EQ(box->localScale().x, 1.0f);
    seconds(0.25f);
    EXPECT_EQ(box->localScale(), glm::vec3(2.0f));
    // The replaced ScaleTo would have finished at 1 s. Running past that moment shows that it
    // neither touches the scale again nor calls its completion.
    seconds(1);
    EXPECT_EQ(box->localScale(), glm::vec3(2.0f));
    EXPECT_TRUE(listener->calls.empty());
}

TEST_F(TweenRunTest, MoveBySpeedTakesDistanceOverSpeedWhateverItsTime) {
    // The 99 s would keep the tween running far beyond the test if the speed did not take
    // precedence over it.
    TweenParams p = linear(99, done());
    p.speed = 2;
    Tween::MoveTo(*box, {3, 4, 0}, p);  // 5 units at 2 per second: 2.5 s
    seconds(1.25f);
    EXPECT_LT(glm::distance(box->position(), glm::vec3(1.5f, 2, 0)), 1e-5f);
    // This brings the clock to 2.375 s, the last step before the expected end, so the completion
    // must not have fired yet.
    seconds(1.125f);
    EXPECT_TRUE(listener->calls.empty());
    seconds(0.125f);
    EXPECT_EQ(box->position(), glm::vec3(3, 4, 0));
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"done"}));
}

TEST_F(TweenRunTest, LoopsRestartOrTurnBackAndNeverComplete) {
    struct Case {
        LoopType loop;
        float after[5];  // scale at 0.5, 1, 1.5, 2 and 2.5 s
    };
    // The two kinds differ at the whole seconds: Loop reads 1 at 1 s because it is already back at
    // its start, while PingPong reads 2 there and returns to 1 at 2 s.
    for (Case c : {Case{LoopType::Loop, {1.5f, 1, 1.5f, 1, 1.5f}}, Case{LoopType::PingPong, {1.5f, 2, 1.5f, 1, 1.5f}}}) {
        Object& o = Object::create("looper");
        TweenParams p = linear(1, done());
        p.loop = c.loop;
        Tween::ScaleTo(o, glm::vec3(2.0f), p);
        for (float expected : c.after) {
            seconds(0.5f);
            EXPECT_NEAR(o.localScale().x, expected, 1e-5f) << int(c.loop);
        }
        seconds(20);
        EXPECT_EQ(Tween::Count(), 1u);
        EXPECT_TRUE(listener->calls.empty());
        // A looping tween does not end by itself, so it has to be stopped or the next case would
        // count two. That case also finds the listener empty, so stopping does not count as
        // completing.
        Tween::Stop(o);
    }
}

TEST_F(TweenRunTest, TweensThatIgnoreTheTimeScaleRunWhileTheGameIsPaused) {
    Object& panel = Object::create("panel");
    Time::setTimeScale(0);
    TweenParams real = linear(0.5f);
    real.ignoreTimeScale = true;
    Tween::ScaleTo(panel, glm::vec3(0.0f), real);
    Tween::ScaleTo(*box, glm::vec3(0.0f), linear(0.5f));
    // This is twice the duration in unscaled time: enough to finish the panel's tween, while the
    // box's gets no time at all.
    seconds(1);
    EXPECT_EQ(panel.localScale(), glm::vec3(0.0f));
    EXPECT_EQ(box->localScale(), glm::vec3(1.0f));
    EXPECT_EQ(Tween::Count(), 1u);
    Time::setTimeScale(1);
    // The box's tween still needs its full 0.5 s, since none of the paused second was counted.
    seconds(0.5f);
    EXPECT_EQ(box->localScale(), glm::vec3(0.0f));
}

TEST_F(TweenRunTest, LocalMovesWorkInTheParentsSpaceAndWorldMovesInTheWorlds) {
    Object& parent = Object::create("parent");
    parent.setPosition({100, 0, 0});
    Object& inLocal = Object::create("local", &parent);
    Object& inWorld = Object::create("world", &parent);
    TweenParams p = linear(0.5f);
    p.isLocal = true;
    Tween::MoveTo(inLocal, {1, 2, 3}, p);
    // The same numbers mean another place here: with the parent at x = 100, the child's local x
    // has to become -99 for its world x to be 1.
    Tween::MoveTo(inWorld, {1, 2, 3}, linear(0.5f));
    seconds(0.5f);
    EXPECT_EQ(inLocal.localPosition(), glm::vec3(1, 2, 3));
    EXPECT_LT(glm::distance(inWorld.position(), glm::vec3(1, 2, 3)), 1e-4f);
}

TEST_F(TweenRunTest, RotateAddTurnsAboutTheObjectsOwnAxes) {
    const glm::quat start = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    box->setLocalRotation(start);
    Tween::RotateAdd(*box, {0, 0, -180}, linear(0.5f));
    seconds(0.25f);
    // Multiplying on the right turns about the object's own z; multiplying on the left would turn
    // about the world's z. Checking halfway matters because +180 and -180 degrees end in the same
    // orientation, and only the middle shows the direction taken.
    const glm::quat half = start * glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1));
    // A quaternion and its negative stand for the same rotation, so the dot product may be 1 or -1
    // and its sign is dropped.
    EXPECT_NEAR(std::fabs(glm::dot(box->localRotation(), half)), 1.0f, 1e-5f);
    seconds(0.25f);
    // Own z after the quarter turn about y is the world's x: the box's x axis
    // (now pointing along -z) must end up along +z.
    const glm::vec3 ownX = box->rotation() * glm::vec3(1, 0, 0);
    EXPECT_LT(glm::distance(ownX, glm::vec3(0, 0, 1)), 1e-5f);
}

TEST_F(TweenRunTest, ValueTweenReportsEveryStepAndItsEndBeforeTheCompletion) {
    std::vector<float> seen;
    Tween::Value(*box, 0, 10, [&](float v) { seen.push_back(v); }, linear(0.5f, done()));
    Tween::Value(*box, 5, 0, [](float) {}, linear(0.5f));  // values never replace each other
    seconds(0.25f);
    EXPECT_EQ(Tween::Count(), 2u);
    seconds(0.25f);
    // Four frames of 0.125 s each add 2.5. The start value 0 is not reported, and the last report
    // is exactly 10.
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 5, 7.5f, 10}));
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"done"}));
}

TEST_F(TweenRunTest, PunchShakesAndComesToRestWhereItStarted) {
    TweenParams p = linear(1);
    // With this ease the target gives the direction and strength of the shake, not the resting
    // place: the box ends at 0, not at 4.
    p.ease = Ease::Punch;
    Tween::MoveTo(*box, {4, 0, 0}, p);
    float furthest = 0;
    for (int i = 0; i < 8; ++i) {
        seconds(0.125f);
        // The largest offset is kept over all samples, on either side, because a single sample
        // could fall near a zero crossing.
        furthest = std::max(furthest, std::fabs(box->position().x));
    }
    EXPECT_GT(furthest, 0.5f);
    EXPECT_EQ(box->position(), glm::vec3(0.0f));
    EXPECT_EQ(Tween::Count(), 0u);
}

TEST_F(TweenRunTest, BadParametersAreReportedAndFallBackToSomethingThatEnds) {
    log::Capture capture;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One tween carries three bad values, and each must give its own warning, so a check that
    // stopped at the first would fail here.
    TweenParams p = linear(-1, done());
    p.delay = nan;
    p.speed = -3;
    Tween::ScaleTo(*box, glm::vec3(2.0f), p);
    Tween::MovePath(*box, {}, linear(1, done()));
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "time -1"));
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "delay nan"));
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "speed -3"));
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "no points"));
    // Only the ScaleTo is running: a path without points starts no tween, and its completion is
    // not called either, as the single "done" below shows.
    EXPECT_EQ(Tween::Count(), 1u);
    // One short step is enough to finish, so neither the NaN delay nor the negative time may leave
    // the tween waiting.
    seconds(0.125f);
    EXPECT_EQ(box->localScale(), glm::vec3(2.0f));
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"done"}));
}
