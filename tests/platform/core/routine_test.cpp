// Timed routines and delayed calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"

using namespace pal;

namespace {
std::vector<std::string> g_log;

struct Worker : Component {
    int ticks = 0;
    // Logs the frame number after each kind of wait, so its lines can be placed among the "late"
    // lines that LateUpdate writes once per frame.
    Routine counting() {
        g_log.push_back("begin");
        co_await WaitForSeconds{0.5f};
        g_log.push_back("after 0.5 at " + std::to_string(Engine::current().time().frame));
        co_await NextFrame{};
        g_log.push_back("next frame " + std::to_string(Engine::current().time().frame));
        co_await EndOfFrame{};
        g_log.push_back("end of frame " + std::to_string(Engine::current().time().frame));
    }
    Routine forever() {
        for (;;) {
            // Counted before the wait, so starting the routine already adds one tick.
            ++ticks;
            co_await NextFrame{};
        }
    }
    void Ping() { g_log.push_back("ping at " + std::to_string(Engine::current().time().frame)); }
    void LateUpdate() override { g_log.push_back("late " + std::to_string(Engine::current().time().frame)); }
};

struct RoutineTest : ::testing::Test {
    Engine engine;
    Worker* worker = nullptr;
    void SetUp() override {
        g_log.clear();
        // The pointer is good only while this worker lives; after a destroy or a switch to T it
        // must not be used.
        engine.registerScene("S", 0, [this] { worker = &Object::create("w").addComponent<Worker>(); });
        engine.registerScene("T", 1, [] {});
        engine.loadSceneNow("S");
    }
};
}  // namespace

TEST_F(RoutineTest, RunsEagerlyToItsFirstWaitThenResumesAtTheDocumentedMoments) {
    engine.frame(0.1f);  // frame 1: Start
    g_log.clear();
    worker->StartCoroutine(worker->counting());
    EXPECT_EQ(g_log, (std::vector<std::string>{"begin"}));
    g_log.clear();
    engine.runFrames(6, 0.1f);  // frames 2..7; 0.5 s have passed at frame 6
    EXPECT_EQ(g_log[0], "late 2");
    // Looks for the resume line first and then checks its neighbours, so the order within frames 6
    // and 7 is tested rather than just the presence of each line.
    auto at = std::find(g_log.begin(), g_log.end(), "after 0.5 at 6");
    ASSERT_NE(at, g_log.end());
    EXPECT_EQ(*(at + 1), "late 6");        // resumed before the late pass
    EXPECT_EQ(*(at + 2), "next frame 7");  // after the per-frame calls of frame 7
    EXPECT_EQ(*(at + 3), "late 7");
    EXPECT_EQ(*(at + 4), "end of frame 7");  // after drawing
}

TEST_F(RoutineTest, DelayedCallRunsOnceAfterItsDelayAndStopsWithTheObject) {
    engine.frame(0.1f);
    g_log.clear();
    // Invoked after frame 1. Frames 2 and 3 bring 0.2 s, frame 4 brings 0.3 s, so the 0.25 s call
    // runs in frame 4.
    worker->Invoke(&Worker::Ping, 0.25f);
    engine.runFrames(3, 0.1f);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "ping at 4"), 1);
    worker->Invoke(&Worker::Ping, 0.25f);
    // Destroying the object must also drop its waiting call. Otherwise Ping would run on a dead
    // component.
    engine.destroy(&worker->object());
    g_log.clear();
    engine.runFrames(5, 0.1f);
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(engine.pendingCallCount(), 0u);
}

TEST_F(RoutineTest, RoutinesEndWithTheirSceneAndWhenTheirObjectIsHidden) {
    engine.frame(0.1f);
    worker->StartCoroutine(worker->forever());
    engine.runFrames(3, 0.1f);
    // One tick from the start itself and one from each of the three frames.
    EXPECT_EQ(worker->ticks, 4);
    worker->object().setActive(false);
    engine.runFrames(3, 0.1f);
    worker->object().setActive(true);
    engine.runFrames(3, 0.1f);
    EXPECT_EQ(worker->ticks, 4);  // hiding stopped it for good
    worker->StartCoroutine(worker->forever());
    // Five seconds is far beyond the frames run here, so the call is still waiting when the scene
    // changes and only the switch can remove it.
    worker->Invoke(&Worker::Ping, 5);
    EXPECT_EQ(engine.pendingRoutineCount(), 1u);
    engine.loadScene("T");
    engine.frame(0.1f);
    EXPECT_EQ(engine.pendingRoutineCount(), 0u);
    EXPECT_EQ(engine.pendingCallCount(), 0u);
}

TEST_F(RoutineTest, StopCoroutineStopsOnlyThatOne) {
    engine.frame(0.1f);
    long a = worker->StartCoroutine(worker->forever());
    worker->StartCoroutine(worker->counting());
    // StartCoroutine's return value picks out one routine; the other, in its half-second wait,
    // stays pending.
    worker->StopCoroutine(a);
    EXPECT_EQ(engine.pendingRoutineCount(), 1u);
    worker->StopAllCoroutines();
    EXPECT_EQ(engine.pendingRoutineCount(), 0u);
}
