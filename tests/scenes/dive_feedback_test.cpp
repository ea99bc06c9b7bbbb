// What a dive gives back besides its judging: the take-off, coin and star
// sounds and the sound setting over them, the splash's ring, and the camera's
// follow of the diver, live and in the replay.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "Scripts/CameraFollow.h"
#include "Scripts/EntryCleanliness.h"
#include "Scripts/LevelSounds.h"
#include "Scripts/SoundManager.h"
#include "Scripts/SplashRing.h"
#include "Scripts/WaterCollision.h"
#include "platform/app/screen.h"
#include "platform/core/time.h"
#include "replay/DiveRecorder.h"
#include "replay/DiveReplay.h"
#include "scenes/arena/arena_geometry.h"
#include "scenes/dive_level_fixture.h"

namespace {
constexpr const char* kWatch = "Canvas/ResultPanel/Frame/WatchButton";

// Counts the starts of a one-shot: a source started in a frame is at 0 when
// that frame ends, and has moved on by the end of the next.
struct Starts {
    pal::Handle<pal::AudioSource> source;
    int count = 0;
    bool heard = false;
    void look() {
        if (!source || !source->isPlaying() || source->time() != 0) return;
        ++count;
        heard = heard || !source->mute;
    }
};
}  // namespace

class DiveFeedbackTest : public DiveLevelTest {
protected:
    SoundManager& sounds() { return *SoundManager::Instance; }
    WaterCollision& water() { return *must("Water").getComponent<WaterCollision>(); }
    float cameraY() { return must("Main Camera").position().y; }
};

// Each effect plays where it belongs, once per event; with the sound setting
// off each still runs, muted, like the other effects.
TEST_F(DiveFeedbackTest, TheTakeOffEachCountedCoinAndEachStarSoundAndTheSoundSettingMutesThem) {
    useTable("f", 0, "C");
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "sound on" : "sound off");
        GameManager::ResetAttemptKeys();
        startWithDiveType("Legs", 0);
        sounds().sound(on);  // what the settings toggle does
        play();
        std::map<std::string, Starts> starts{{"take-off", {sounds().TakeOffSound}},
                                              {"coin", {sounds().CoinTickSound}},
                                              {"star", {sounds().StarSound}}};
        aimAndJump();
        ASSERT_TRUE(runUntil([&] { return shown("Diver/Flyer"); }, 2));
        starts["take-off"].look();
        for (int f = 0; f < 9 * 60; ++f) {
            frames(1);
            for (auto& [name, s] : starts) s.look();
        }
        EXPECT_EQ(storedInt(keys::Coins), on ? 30 : 60) << "the level was cleared and paid";
        EXPECT_EQ(starts["take-off"].count, 1);
        EXPECT_EQ(starts["coin"].count, 15) << "a tick for every two coins counted";
        EXPECT_EQ(starts["star"].count, 3) << "a chime for every star";
        for (auto& [name, s] : starts) EXPECT_EQ(s.heard, on) << name;
    }
}

// Asked to tick every frame, the tick keeps a pace the ear takes as ticks,
// not a buzz; the first tick after a pause is never held back.
TEST_F(DiveFeedbackTest, TheCoinTickKeepsItsPaceHoweverOftenItIsAsked) {
    useTable("f", 0, "C");
    startLevel(0);
    Starts ticks{sounds().CoinTickSound};
    for (int f = 0; f < 2 * 60; ++f) {
        level_sounds::coinTick();
        ticks.look();
        frames(1);
    }
    EXPECT_LE(ticks.count, int(2 / SoundManager::kTickGap) + 1);
    EXPECT_GE(ticks.count, 2 * 12);
    run(0.5);
    const int before = ticks.count;
    level_sounds::coinTick();
    ticks.look();
    EXPECT_EQ(ticks.count, before + 1);
}

// Cleaner entries make wider, bolder rings: the targets met count, then how
// upright the body went in, whichever end first.
TEST(EntryCleanliness, RanksEntriesFromASprawlToAStraightEntryThatMetEveryTarget) {
    const judging::Verdict all, none{false, false, false}, two{true, false, true};
    struct Case {
        const char* what;
        judging::Verdict met;
        glm::vec2 line;
    };
    const Case ranked[] = {
        {"flat, nothing met", none, {1, 0}},
        {"no body line, nothing met", none, {0, 0}},
        {"upright, nothing met", none, {0, -1.6f}},
        {"tilted, two met", two, {1, 1}},
        {"tilted, all met", all, {1, 1}},
        {"upright head first, all met", all, {0, -1.6f}},
    };
    float last = -1;
    for (const Case& c : ranked) {
        SCOPED_TRACE(c.what);
        const float clean = entryCleanliness(c.met, c.line);
        EXPECT_GE(clean, last);
        EXPECT_GE(clean, 0.0f);
        EXPECT_LE(clean, 1.0f);
        last = clean;
    }
    EXPECT_FLOAT_EQ(entryCleanliness(all, {0, 2}), entryCleanliness(all, {0, -2})) << "feet first or head first";
    EXPECT_FLOAT_EQ(entryCleanliness(all, {0, 1}), 1.0f);
    EXPECT_FLOAT_EQ(entryCleanliness(none, {NAN, 1}), 0.0f) << "a broken line counts as flat";
}

// The splash's ring takes the entry's own cleanliness, lies flat on the
// surface, and spreads wider for a clean entry than for a miss. Nothing the
// judging stores or shows depends on it.
TEST_F(DiveFeedbackTest, ACleanEntrySpreadsAWiderRingOnTheWaterThanAMiss) {
    useTable("f", 0, "C");
    std::map<std::string, float> reach;
    for (const auto& [what, rollFrames] : {std::pair{"clean", kFeetFirstFrames}, std::pair{"miss", kHeadFirstFrames}}) {
        SCOPED_TRACE(what);
        GameManager::ResetAttemptKeys();
        startWithDiveType("Legs", 0);
        play();
        diveRolling(rollFrames);
        SplashRing& ring = *must("Splash/Ring").getComponent<SplashRing>();
        reach[what] = ring.reach();
        frames(20);
        EXPECT_FLOAT_EQ(must("Splash/Ring").position().y, arena::geometry::kSurface);
        EXPECT_GT(ring.ring->radius, 0.5f * ring.reach()) << "it spreads";
        EXPECT_EQ(storedInt(keys::SecondChance), std::string(what) == "miss" ? 1 : 0);
    }
    EXPECT_GT(reach["clean"], reach["miss"] + 0.2f);
    EXPECT_NEAR(reach["clean"], SplashRing::kCleanReach, 0.3f) << "a straight entry that met every target";
}

// The camera drops after the falling diver, never further than its bound,
// settles back on the arena's framing within a moment of the entry and rests
// there for the result. The replay shows its own recorded camera, follow and
// all, and leaves the camera framed as before when it ends.
TEST_F(DiveFeedbackTest, TheCameraFollowsTheDiverDownSettlesForTheResultAndTheReplayKeepsItsOwn) {
    useTable("f", 0, "C");
    startWithDiveType("Legs", 0);
    play();
    const float framed = cameraY();
    aimAndJump();
    float lowest = 0, previous = 0;
    bool alwaysDown = true;
    ASSERT_TRUE(runUntil([&] {
        if (water().entered()) return true;
        const float offset = cameraY() - framed;
        lowest = std::min(lowest, offset);
        alwaysDown = alwaysDown && offset <= previous + 1e-4f;
        previous = offset;
        return false;
    }, 6));
    EXPECT_TRUE(alwaysDown) << "it only moves down during the flight";
    EXPECT_LT(lowest, -1.0f) << "it follows the diver";
    EXPECT_GE(lowest, -CameraFollow::kMaxDrop - 1e-4f);
    run(CameraFollow::kSettleSeconds + 0.05);
    EXPECT_FLOAT_EQ(cameraY(), framed) << "settled for the result";
    ASSERT_TRUE(runUntil([&] { return shown(kWatch) && must("Canvas/ResultPanel").localScale().x >= 0.999f; }, 4));
    EXPECT_FLOAT_EQ(cameraY(), framed);

    tap(kWatch);
    replay::DiveReplay& replay = *replay::DiveReplay::current();
    ASSERT_TRUE(replay.isPlaying());
    const replay::DiveRecording& recorded = replay::DiveRecorder::current()->recording();
    float lowestReplayed = 0;
    for (int f = 0; f < 60 * 20 && replay.isPlaying(); ++f) {
        const glm::vec3 want = recorded.frameAt(replay.clock()).cameraPosition;
        ASSERT_NEAR(must("Main Camera").position().y, want.y, 1e-4f) << "replay frame " << f;
        lowestReplayed = std::min(lowestReplayed, cameraY() - framed);
        frames(1);
    }
    EXPECT_NEAR(lowestReplayed, lowest, 0.05f) << "the replay shows the follow as it was played";
    if (replay.isPlaying()) replay.Stop();
    frames(2);
    EXPECT_FLOAT_EQ(cameraY(), framed);
}

// A window minimised in flight leaves the camera where it was (the framing
// has nothing to frame): the follow goes on from there and never runs away.
TEST_F(DiveFeedbackTest, AWindowMinimisedInFlightKeepsTheFollowWithinItsBound) {
    useTable("f", 0, "C");
    startWithDiveType("Legs", 0);
    play();
    const float framed = cameraY();
    const int w = pal::Screen::width(), h = pal::Screen::height();
    aimAndJump();
    ASSERT_TRUE(runUntil([&] { return shown("Diver/Flyer"); }, 2));
    pal::Screen::setSize(0, 0);
    frames(60);
    EXPECT_GE(cameraY() - framed, -CameraFollow::kMaxDrop - 1e-4f);
    pal::Screen::setSize(w, h);
    ASSERT_TRUE(runUntil([&] { return water().entered(); }, 6));
    run(CameraFollow::kSettleSeconds + 0.05);
    EXPECT_FLOAT_EQ(cameraY(), framed);
}
