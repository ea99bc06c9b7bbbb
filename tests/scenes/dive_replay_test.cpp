// The replay of the last dive, played through the real input path: the
// recorded poses come back frame by frame, the player's taps and the back key
// end it, and everything (panels, time, the store) is as it was afterwards.
#include <glm/gtc/quaternion.hpp>
#include <algorithm>
#include <fstream>
#include <map>
#include <variant>
#include <vector>

#include "../platform/draw/draw_test_support.h"
#include "platform/automation/game_hooks.h"
#include "platform/core/time.h"
#include "platform/draw/drawable.h"
#include "platform/input/input_injector.h"
#include "platform/render/render_backend.h"
#include "platform/services/desktop_share_sheet.h"
#include "platform/services/services.h"
#include "platform/store/key_value_store.h"
#include "replay/DiveRecorder.h"
#include "replay/DiveReplay.h"
#include "scenes/dive_level_fixture.h"
#include "support/held_share_sheet.h"

namespace {
constexpr const char* kCover = "Canvas/ReplayOverlay/Cover";

// The diver as the player sees it: where the runner and the flyer are, every
// part's local turn, and how many of its drawables draw (the runner's on the
// cliff, the flyer's in the air).
struct Pose {
    glm::vec3 runner{0.0f}, flyer{0.0f};
    std::vector<glm::quat> parts;
    int drawn = 0;
};

void collect(const pal::Object& o, Pose& out) {
    for (const auto& child : o.children()) {
        out.parts.push_back(child->localRotation());
        if (child->activeInHierarchy())
            for (const auto& c : child->components())
                if (auto* d = dynamic_cast<const pal::Drawable*>(c.get()); d && d->enabled()) ++out.drawn;
        collect(*child, out);
    }
}

// `slack` allows the limbs a small turn (a degree and a half at 1e-4).
bool same(const Pose& a, const Pose& b, float slack = 1e-6f) {
    if (glm::length(a.runner - b.runner) > 1e-4f || glm::length(a.flyer - b.flyer) > 1e-4f) return false;
    if (a.drawn != b.drawn || a.parts.size() != b.parts.size()) return false;
    for (size_t k = 0; k < a.parts.size(); ++k)
        if (std::abs(glm::dot(a.parts[k], b.parts[k])) < 1 - slack) return false;
    return true;
}

std::map<std::string, std::variant<int, float, std::string>> storeContents() {
    std::map<std::string, std::variant<int, float, std::string>> all;
    pal::KeyValueStore::current().forEach([&](std::string_view k, const auto& v) { all[std::string(k)] = v; });
    return all;
}
}  // namespace

class DiveReplayTest : public DiveLevelTest {
protected:
    Pose pose() {
        Pose p;
        p.runner = must("Diver/Runner").position();
        p.flyer = must("Diver/Flyer").position();
        collect(must("Diver"), p);
        return p;
    }
    replay::DiveReplay& player() { return *replay::DiveReplay::current(); }

    // A feet-first dive with no roll, its poses seen by the test itself, frame
    // by frame from the lift of the finger (the run-up) until the recorder stops.
    std::vector<Pose> diveWatchingEveryFrame() {
        std::vector<Pose> seen;
        aimAndJump();
        while (!replay::DiveRecorder::current()->finished() && seen.size() < 2000) {
            seen.push_back(pose());
            frames(1);
        }
        return seen;
    }
};

TEST_F(DiveReplayTest, PlaysTheRecordedPosesFrameByFrameAndPutsEverythingBack) {
    useTable("f", 0, "C");
    startWithDiveType("Legs", 0);
    play();
    const std::vector<Pose> live = diveWatchingEveryFrame();
    ASSERT_GT(live.size(), 60u);
    ASSERT_TRUE(runUntil([&] { return must("Canvas/ResultPanel").localScale().x >= 0.999f; }, 4));
    run(5);  // the coins are counted and the stars filled
    const auto storedBefore = storeContents();
    const Pose restingPose = pose();
    const pal::AnimatorStateInfo flying = gm().fallingPlayerAnimator->currentState();

    tap(kWatch);
    ASSERT_TRUE(player().isPlaying());
    EXPECT_TRUE(shown(kCover));
    EXPECT_FALSE(shown("Canvas/ResultPanel"));
    EXPECT_FALSE(shown("Canvas/HUD")) << "the strip takes the badges' place";
    EXPECT_EQ(pal::Time::timeScale(), 0) << "game time stands still during the replay";
    EXPECT_TRUE(shown("Diver/Runner")) << "the replay starts with the run-up from the lift of the finger";

    // Every live frame comes back, in order, each for two frames at half
    // speed and four around the entry.
    size_t next = 0;
    int framesOnOnePose = 0, mostFramesOnOnePose = 0;
    for (int f = 0; f < 60 * 20 && player().isPlaying() && next < live.size(); ++f) {
        const Pose now = pose();
        if (same(now, live[next])) {
            ++next;
            framesOnOnePose = 1;
        } else {
            ASSERT_GT(next, 0u);
            ASSERT_TRUE(same(now, live[next - 1])) << "frame " << f << " of the replay shows no recorded pose";
            mostFramesOnOnePose = std::max(mostFramesOnOnePose, ++framesOnOnePose);
        }
        frames(1);
    }
    EXPECT_EQ(next, live.size()) << "the replay skipped recorded frames";
    EXPECT_EQ(mostFramesOnOnePose, 4) << "a quarter speed around the entry";
    EXPECT_TRUE(shown("EntryMarker"));
    EXPECT_EQ(text("Canvas/ReplayOverlay/Strip/Entry"), "Feet first");

    tap(kCover);
    EXPECT_FALSE(player().isPlaying());
    EXPECT_FALSE(shown(kCover));
    EXPECT_FALSE(shown("EntryMarker"));
    EXPECT_TRUE(shown("Canvas/ResultPanel"));
    EXPECT_TRUE(shown("Canvas/HUD"));
    EXPECT_FLOAT_EQ(must("Canvas/ResultPanel").localScale().x, 1);
    EXPECT_EQ(pal::Time::timeScale(), 1);
    EXPECT_TRUE(same(pose(), restingPose, 1e-4f)) << "the diver is back where it rested (its limbs still settle)";
    const pal::AnimatorStateInfo flyingAfter = gm().fallingPlayerAnimator->currentState();
    EXPECT_EQ(flyingAfter.name, flying.name);
    // (the tap that starts the replay lets two frames pass)
    EXPECT_NEAR(flyingAfter.time, flying.time, 0.05) << "the flyer's animation goes on where it was, not from its start";
    run(1);
    EXPECT_EQ(storeContents(), storedBefore) << "a replay changes nothing stored";
    EXPECT_FALSE(shown("Canvas/ExitPanel"));
}

TEST_F(DiveReplayTest, OnTheSecondChanceNoticeItHoldsTheReloadAndTheBackKeyEndsItAlone) {
    useTable("f", 0, "C");
    startWithDiveType("Head", 0);
    play();
    diveRolling(kFeetFirstFrames);  // feet first: the head dive is missed
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/SecondChancePanel/Frame/WatchButton"); }, 2));
    frames(2);
    const int switches = engine().sceneSwitchCount();
    ASSERT_TRUE(shown("Canvas/StatusPanel") && shown("Canvas/Controls"));
    const auto* replayControl = pal::automation::GameHooks::instance().control("replay");
    ASSERT_NE(replayControl, nullptr);
    EXPECT_EQ((*replayControl)(), "Canvas/SecondChancePanel/Frame/WatchButton")
        << "the automation's replay taps the notice's WATCH, not the result panel's hidden one";
    tap("Canvas/SecondChancePanel/Frame/WatchButton");
    ASSERT_TRUE(player().isPlaying());
    EXPECT_FALSE(shown("Canvas/StatusPanel")) << "the target list is not left under the replay's strip";
    EXPECT_FALSE(shown("Canvas/Controls"));
    run(4);
    EXPECT_EQ(engine().sceneSwitchCount(), switches) << "no reload while the dive plays again";

    back();
    EXPECT_FALSE(player().isPlaying());
    EXPECT_FALSE(shown("Canvas/ExitPanel")) << "the back key ended the replay and nothing else";
    EXPECT_TRUE(shown("Canvas/SecondChancePanel"));
    EXPECT_TRUE(shown("Canvas/StatusPanel") && shown("Canvas/Controls")) << "what the replay hid is back";
    EXPECT_TRUE(runUntil([&] { return engine().sceneSwitchCount() > switches; }, 3)) << "the reload goes on";
}

// A miss says why on the notice, on the final result in the stars' place
// and in the replay's strip once the entry has been shown.
TEST_F(DiveReplayTest, AMissSaysWhyOnTheNoticeTheFinalResultAndTheReplay) {
    useTable("f", 0, "C");
    startWithDiveType("Head", 0);
    play();
    diveRolling(kFeetFirstFrames);
    const std::string why = "Feet went in first: this dive asks for Head";
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/SecondChancePanel/Frame/Reason"); }, 2));
    EXPECT_EQ(text("Canvas/SecondChancePanel/Frame/Reason"), why);
    const int switches = engine().sceneSwitchCount();
    ASSERT_TRUE(runUntil([&] { return engine().sceneSwitchCount() > switches; }, 4));
    frames(1);

    diveRolling(kFeetFirstFrames);
    ASSERT_TRUE(runUntil([&] { return must("Canvas/ResultPanel").localScale().x >= 1; }, 3));
    EXPECT_EQ(text("Canvas/ResultPanel/Frame/Title"), "Failed!");
    EXPECT_TRUE(shown("Canvas/ResultPanel/Frame/Footer/Reason"));
    EXPECT_EQ(text("Canvas/ResultPanel/Frame/Footer/Reason"), why);
    EXPECT_FALSE(shown("Canvas/ResultPanel/Frame/Footer/StarSlots"));

    tap(kWatch);
    ASSERT_TRUE(player().isPlaying());
    EXPECT_EQ(text("Canvas/ReplayOverlay/Strip/Reason"), "") << "not before the entry";
    ASSERT_TRUE(runUntil([&] { return !text("Canvas/ReplayOverlay/Strip/Entry").empty(); }, 20));
    EXPECT_EQ(text("Canvas/ReplayOverlay/Strip/Reason"), why);
}

// A target the first try met is no reason for the second to fail: the final
// result names only what neither try met.
TEST_F(DiveReplayTest, TheFinalResultNamesOnlyWhatNoTryMet) {
    useTable("f", 2, "C");
    startWithDiveType("Head", 0);
    play();
    diveRolling(kHeadFirstFrames);  // head first after half a turn: the flips are missed
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/SecondChancePanel/Frame/Reason"); }, 2));
    const std::string flipsMissed = text("Canvas/SecondChancePanel/Frame/Reason");
    ASSERT_NE(flipsMissed.find("of 2"), std::string::npos) << flipsMissed;
    const int switches = engine().sceneSwitchCount();
    ASSERT_TRUE(runUntil([&] { return engine().sceneSwitchCount() > switches; }, 4));
    frames(1);

    diveRolling(kFeetFirstFrames);  // feet first, no roll: the dive type is missed too, but it was met before
    ASSERT_TRUE(runUntil([&] { return must("Canvas/ResultPanel").localScale().x >= 1; }, 3));
    EXPECT_EQ(text("Canvas/ResultPanel/Frame/Title"), "Failed!");
    EXPECT_EQ(text("Canvas/ResultPanel/Frame/Footer/Reason"), "0 flips of 2");
}

TEST_F(DiveReplayTest, ACleanEntryShowsNoReason) {
    ASSERT_TRUE(clearALevelAndWatch());
    ASSERT_TRUE(runUntil([&] { return !text("Canvas/ReplayOverlay/Strip/Entry").empty(); }, 20));
    EXPECT_EQ(text("Canvas/ReplayOverlay/Strip/Reason"), "");
}

TEST_F(DiveReplayTest, SpaceEndsItAsATapDoesForAPlayerWithoutAMouse) {
    ASSERT_TRUE(clearALevelAndWatch());
    run(0.5f);
    for (bool down : {true, false}) {
        down ? pal::InputInjector::keyDown(pal::Key::Space) : pal::InputInjector::keyUp(pal::Key::Space);
        frames(1);
    }
    EXPECT_FALSE(player().isPlaying()) << "Space is the finger, and the strip says a tap goes back";
    EXPECT_TRUE(shown("Canvas/ResultPanel"));
    EXPECT_EQ(pal::Time::timeScale(), 1);
}

TEST_F(DiveReplayTest, LeavingTheSceneDuringAReplayLeavesGameTimeRunning) {
    ASSERT_TRUE(clearALevelAndWatch());
    ASSERT_EQ(pal::Time::timeScale(), 0);
    startScene("Gallery");
    EXPECT_EQ(pal::Time::timeScale(), 1);
}

TEST_F(DiveReplayTest, ASharedClipSaysWhereItWentAndAClipThatCannotBeSavedSaysSo) {
    auto backend = std::make_shared<draw_test::FakeBackend>(135, 240);
    pal::Rendering::install(engine(), backend);
    const auto pictures = dataDir() / "Pictures";
    pal::services::install(std::make_unique<pal::DesktopShareSheet>(pictures / "Palomerra"));
    ASSERT_TRUE(clearALevelAndWatch());
    auto shareClip = [&] {
        tap("Canvas/ReplayOverlay/Strip/ShareClip");
        EXPECT_TRUE(player().makingClip());
        EXPECT_TRUE(runUntilWorkerDone([&] { return !player().makingClip(); }));
        return text("Canvas/ReplayOverlay/Strip/Message");
    };

    EXPECT_EQ(shareClip(), "Saved to Pictures/Palomerra. Tap to go back.");
    // The clip's title card reads the level it was made in: its number and its target lines.
    const std::string level = text("Canvas/HUD/LevelBadge/LevelNumber");
    const std::string firstTarget = text("Canvas/StatusPanel/StatusSlide/DiveLine");
    ASSERT_FALSE(level.empty());
    ASSERT_FALSE(firstTarget.empty());
    EXPECT_EQ(player().cardLevel->text, "Level " + level);
    EXPECT_NE(player().cardTargets->text.find(firstTarget), std::string::npos) << player().cardTargets->text;
    const std::filesystem::path first = player().lastClip();
    ASSERT_TRUE(std::filesystem::exists(first));
    const auto firstSize = std::filesystem::file_size(first);
    EXPECT_GT(firstSize, 100u);
    EXPECT_EQ(std::filesystem::file_size(pictures / "Palomerra" / first.filename()), firstSize);

    // A pictures folder that cannot take the clip (a file stands where it should be).
    std::filesystem::rename(pictures / "Palomerra", pictures / "moved");
    { std::ofstream(pictures / "Palomerra") << "x"; }
    EXPECT_EQ(shareClip(), "The clip could not be saved. Tap to go back.");

    // A folder that cannot hold the clip itself.
    const auto blocked = dataDir() / "not-a-folder";
    { std::ofstream(blocked) << "x"; }
    player().clipFolder = blocked / "clips";
    EXPECT_EQ(shareClip(), "The clip could not be saved. Tap to go back.");
    EXPECT_TRUE(player().isPlaying()) << "the replay goes on";
    EXPECT_EQ(std::filesystem::file_size(first), firstSize) << "the earlier clip is untouched";
    tap(kCover);
    EXPECT_FALSE(player().isPlaying());
}


TEST_F(DiveReplayTest, TheStripWaitsForTheShareSheetAndAClosedOneOrALateAnswerSaysNothingWrong) {
    pal::Rendering::install(engine(), std::make_shared<draw_test::FakeBackend>(135, 240));
    std::vector<pal::ShareDone> held;
    pal::services::install(std::make_unique<HeldShareSheet>(held));
    ASSERT_TRUE(clearALevelAndWatch());
    tap("Canvas/ReplayOverlay/Strip/ShareClip");
    ASSERT_TRUE(runUntilWorkerDone([&] { return !held.empty(); }));
    frames(3);
    EXPECT_EQ(text("Canvas/ReplayOverlay/Strip/Message"), "Sharing the clip...");
    EXPECT_TRUE(player().makingClip());
    held[0]({pal::ShareResult::Outcome::Cancelled, {}, {}});
    EXPECT_EQ(text("Canvas/ReplayOverlay/Strip/Message"), "Tap to go back") << "closing the share sheet is no failure";
    EXPECT_FALSE(player().makingClip());

    // The player leaves while the share sheet is up; its answer comes after a new replay began.
    tap("Canvas/ReplayOverlay/Strip/ShareClip");
    ASSERT_TRUE(runUntilWorkerDone([&] { return held.size() == 2; }));
    tap(kCover);
    EXPECT_FALSE(player().isPlaying());
    tap(kWatch);
    ASSERT_TRUE(player().isPlaying());
    held[1](pal::ShareResult::failed("too late"));
    EXPECT_EQ(text("Canvas/ReplayOverlay/Strip/Message"), "Tap to go back");
    held[0](pal::ShareResult::saved("twice"));
    EXPECT_EQ(text("Canvas/ReplayOverlay/Strip/Message"), "Tap to go back");
}

namespace {
// A drawing back-end that notes, for every picture of the world it draws,
// whether the clip's title card is on it.
class CardWatchingBackend : public draw_test::FakeBackend {
public:
    using FakeBackend::FakeBackend;
    bool drawWorldPicture(pal::Engine& engine, pal::Texture2D& out) override {
        const pal::Object* card = engine.find("ClipCaption/Card");
        cardShown.push_back(card && card->activeInHierarchy());
        return FakeBackend::drawWorldPicture(engine, out);
    }
    std::vector<bool> cardShown;
};
}  // namespace

// The title card is on the clip's first frames and on none after; the strip
// counts the making up as it goes.
TEST_F(DiveReplayTest, TheClipShowsItsTitleCardOverTheFirstFramesAndTheStripCountsUp) {
    auto backend = std::make_shared<CardWatchingBackend>(135, 240);
    pal::Rendering::install(engine(), backend);
    pal::services::install(std::make_unique<pal::DesktopShareSheet>(dataDir() / "Pictures" / "Palomerra"));
    ASSERT_TRUE(clearALevelAndWatch());
    const size_t before = backend->cardShown.size();
    tap("Canvas/ReplayOverlay/Strip/ShareClip");
    std::vector<int> percents;
    constexpr std::string_view kMaking = "Making the clip... ";
    ASSERT_TRUE(runUntilWorkerDone([&] {
        const std::string m = text("Canvas/ReplayOverlay/Strip/Message");
        if (m.starts_with(kMaking)) {
            const int percent = std::stoi(m.substr(kMaking.size()));
            if (percents.empty() || percents.back() != percent) percents.push_back(percent);
        }
        return !player().makingClip();
    }));
    ASSERT_EQ(text("Canvas/ReplayOverlay/Strip/Message"), "Saved to Pictures/Palomerra. Tap to go back.");
    const std::vector<bool> cards(backend->cardShown.begin() + long(before), backend->cardShown.end());
    ASSERT_EQ(cards.size(), size_t(player().clipFrameCount()));
    constexpr size_t kCardFrames = 30;
    for (size_t k = 0; k < cards.size(); ++k) EXPECT_EQ(cards[k], k < kCardFrames) << "clip frame " << k;
    EXPECT_FALSE(shown("ClipCaption")) << "the caption is the clip's alone";

    ASSERT_GT(percents.size(), 2u) << "the strip did not count up";
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.front(), 0);
    EXPECT_GE(percents.back(), 50);
    EXPECT_LE(percents.back(), 100);
}

// A run that draws nothing (no drawing back-end) has no clip to make, and
// says so on the strip.
TEST_F(DiveReplayTest, AClipWithNothingDrawnSaysSoAndTheReplayGoesOn) {
    ASSERT_TRUE(clearALevelAndWatch());
    tap("Canvas/ReplayOverlay/Strip/ShareClip");
    frames(2);
    EXPECT_EQ(text("Canvas/ReplayOverlay/Strip/Message"), "Nothing is drawn to share. Tap to go back.");
    EXPECT_FALSE(player().makingClip());
    EXPECT_TRUE(player().isPlaying());
    EXPECT_TRUE(shown("Canvas/ReplayOverlay/Strip/ShareClip")) << "the player may try again";
}
