// The playing state of audio sources as the game sees it: start, stop, mute,
// loop and pause, kept in real time by the mixer with no audio device at all.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "audio_test_support.h"
#include "platform/core/log.h"

using namespace pal;
using audio_test::AudioFixture;

namespace {
using AudioSourceTest = AudioFixture;
constexpr float kEps = 1e-4f;
}  // namespace

TEST_F(AudioSourceTest, PlayStartsFromTheBeginningAndStopRewinds) {
    build();
    EXPECT_FALSE(source->isPlaying());
    // Between frames, a start belongs to the next frame, which counts in full.
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    engine.runFrames(3, 0.1f);
    EXPECT_NEAR(source->time(), 0.3f, kEps);
    // Playing again restarts, also while it plays.
    source->Play();
    EXPECT_NEAR(source->time(), 0.0f, kEps);
    engine.runFrames(2, 0.1f);
    EXPECT_NEAR(source->time(), 0.2f, kEps);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.0f, kEps);
    engine.frame(0.1f);
    EXPECT_NEAR(source->time(), 0.0f, kEps);
}

TEST_F(AudioSourceTest, KeepsRealTimeWhateverTheTimeScale) {
    build([](AudioSource& s) { s.playOnAwake = true; });
    Time::setTimeScale(0.25f);
    // Long frames are clamped for game time, never for sound.
    engine.frame(0.5f);
    engine.frame(0.1f);
    EXPECT_NEAR(source->time(), 0.6f, kEps);
}

TEST_F(AudioSourceTest, MutedSourceKeepsPlayingAndResumesWhereItIsNow) {
    build([](AudioSource& s) { s.playOnAwake = true; s.loop = true; });
    engine.runFrames(2, 0.1f);
    source->mute = true;
    engine.runFrames(4, 0.1f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.6f, kEps);
    source->mute = false;
    engine.frame(0.1f);
    EXPECT_NEAR(source->time(), 0.7f, kEps);
}

TEST_F(AudioSourceTest, LoopingSourceWrapsAndOneShotStopsAtItsEnd) {
    build([](AudioSource& s) { s.playOnAwake = true; s.loop = true; });
    engine.runFrames(13, 0.1f);  // 1 s clip: 1.3 s wraps to 0.3
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.3f, kEps);

    source->loop = false;
    engine.runFrames(6, 0.1f);
    EXPECT_NEAR(source->time(), 0.9f, kEps);
    engine.frame(0.1f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.0f, kEps);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectIsCreated) {
    build([](AudioSource& s) { s.playOnAwake = true; });
    EXPECT_TRUE(source->isPlaying());

    // A template instantiated in the middle of a frame plays at once too; the
    // time of that frame had passed before it began, so only the next one counts.
    engine.registerTemplate("Jingle", [] () -> Object& {
        Object& o = Object::create("jingle");
        auto& s = o.addComponent<AudioSource>();
        s.clip = audio_test::rampClip(100);
        s.playOnAwake = true;
        return o;
    });
    struct Spawner : Component {
        AudioSource* spawned = nullptr;
        void Update() override {
            if (!spawned)
                spawned = Engine::current().instantiate(Engine::current().resource("Jingle")).getComponent<AudioSource>();
        }
    };
    auto& spawner = engine.find("speaker")->addComponent<Spawner>();
    engine.frame(0.1f);  // spawns
    ASSERT_NE(spawner.spawned, nullptr);
    EXPECT_TRUE(spawner.spawned->isPlaying());
    EXPECT_NEAR(spawner.spawned->time(), 0.0f, kEps);
    engine.frame(0.1f);
    EXPECT_NEAR(spawner.spawned->time(), 0.1f, kEps);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    build([](AudioSource& s) { s.playOnAwake = true; });
    engine.runFrames(3, 0.1f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    engine.runFrames(3, 0.1f);
    EXPECT_NEAR(source->time(), 0.3f, kEps);
    source->UnPause();
    engine.runFrames(2, 0.1f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, kEps);
}

TEST_F(AudioSourceTest, HidingStopsItAndAHiddenSourceRefusesToPlay) {
    build([](AudioSource& s) { s.playOnAwake = true; });
    engine.runFrames(3, 0.1f);
    engine.find("speaker")->setActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.0f, kEps);

    log::Capture cap;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "inactive audio source on 'speaker'"));

    engine.find("speaker")->setActive(true);
    source->Play();
    engine.runFrames(3, 0.1f);
    EXPECT_NEAR(source->time(), 0.3f, kEps);
}

TEST_F(AudioSourceTest, PlayWithoutAClipWarnsAndStaysSilent) {
    build([](AudioSource& s) { s.clip = nullptr; s.playOnAwake = true; });
    log::Capture cap;
    source->Play();
    engine.frame(0.1f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "without a clip"));
}

TEST_F(AudioSourceTest, SetTimeClampsWhatLiesOutsideTheClip) {
    build([](AudioSource& s) { s.playOnAwake = true; s.loop = true; });
    struct Case {
        float asked;
        float expected;
        bool warns;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Case& c : {Case{0.5f, 0.5f, false}, Case{1.0f, 1.0f, false}, Case{-0.2f, 0.0f, true},
                          Case{3.0f, 1.0f, true}, Case{nan, 0.0f, true}, Case{inf, 0.0f, true}}) {
        log::Capture cap;
        source->setTime(c.asked);
        EXPECT_NEAR(source->time(), c.expected, kEps) << c.asked;
        EXPECT_EQ(cap.count(LogLevel::Warning), c.warns ? 1u : 0u) << c.asked;
        EXPECT_TRUE(source->isPlaying());
    }
    // It goes on from where it was put.
    source->setTime(0.5f);
    engine.runFrames(2, 0.1f);
    EXPECT_NEAR(source->time(), 0.7f, kEps);
}
