// A level below the desktop's full-screen advertisements, through the real
// input path: the back key and the finger do not reach the level, the dive
// stands still and the held roll is let go; and a long run of quick levels
// with a paced ad service shows only the interstitials the pacing allows, its
// first levels counted by the levels finished whichever control leaves them.
#include <algorithm>
#include <optional>
#include <vector>

#include "Scripts/GlobalValues.h"
#include "shared/StoreKeys.h"
#include "platform/core/time.h"
#include "platform/services/app_state.h"
#include "platform/services/house_ads.h"
#include "platform/services/recording_ads.h"
#include "platform/services/services.h"
#include "platform/store/prefs.h"
#include "scenes/dive_level_fixture.h"

namespace {

class LevelUnderAds : public DiveLevelTest {
protected:
    pal::HouseAdService* houseAds = nullptr;

    void SetUp() override {
        DiveLevelTest::SetUp();
        auto service = std::make_unique<pal::HouseAdService>(std::vector<pal::HouseAdGame>{{"Gull Rush", pal::Color::white()}},
                                                             pal::HouseAdService::Durations{1.0f, 1.0f, 2.0f},
                                                             pal::AdPacingRules::unpaced());
        houseAds = service.get();
        pal::services::install(std::move(service));
    }
    bool adUp() { return houseAds->canvas() && houseAds->canvas()->overlayShown(); }
    // The window was minimised and restored: the ad glue asks for an app-open advertisement.
    void minimiseAndRestore() {
        pal::AppStateNotifier& notifier = pal::services::appState();
        notifier.raise(pal::AppState::Background);
        notifier.raise(pal::AppState::Foreground);
        frames(1);
    }
};

TEST_F(LevelUnderAds, AnAdvertisementInFlightHoldsTheDiveLetsGoOfTheRollAndKeepsTheBackKey) {
    useTable("f", 1, "C");
    startWithDiveType("Legs", 4);
    play();
    aimAndJump();
    press(kRoll);
    ASSERT_TRUE(runUntil([&] { return shown("Diver/Flyer"); }, 2));
    frames(5);
    ASSERT_TRUE(gm().fallingPlayerAnimator->GetBool("Rolling"));

    minimiseAndRestore();
    ASSERT_TRUE(adUp());
    frames(1);
    EXPECT_FALSE(gm().fallingPlayerAnimator->GetBool("Rolling")) << "the held roll is let go";
    const glm::quat turn = must("Diver/Flyer").rotation();
    const glm::vec3 at = must("Diver/Flyer").position();
    back();
    touchDown({540, 1400});  // on the advertisement, over open sky
    run(0.5);
    EXPECT_FALSE(shown("Canvas/ExitPanel")) << "the back key stays with the advertisement";
    EXPECT_EQ(must("Diver/Flyer").rotation(), turn);
    EXPECT_EQ(must("Diver/Flyer").position(), at) << "the dive stands still";
    touchUp();
    release();  // the roll's finger comes up at last

    ASSERT_TRUE(runUntil([&] { return !adUp(); }, 2));
    frames(10);
    EXPECT_EQ(must("Diver/Flyer").rotation(), turn) << "no roll after the advertisement";
    EXPECT_NE(must("Diver/Flyer").position(), at) << "the dive goes on after the advertisement";
    ASSERT_TRUE(waitForJudging());
    EXPECT_FALSE(shown("Canvas/ExitPanel"));
}

TEST_F(LevelUnderAds, TheNextLevelStartsBehindTheInterstitialAndWaitsForIt) {
    useTable("r", 0, "C");
    startLevel(4);
    play();
    clearAndPressNext();
    ASSERT_TRUE(adUp());
    frames(2);
    EXPECT_EQ(storedInt(keys::Level), 5);
    const double gameTime = pal::Time::time();
    back();
    run(0.5);
    EXPECT_FALSE(shown("Canvas/ExitPanel"));
    EXPECT_EQ(pal::Time::time(), gameTime);
    ASSERT_TRUE(runUntil([&] { return !adUp(); }, 2));
    play();  // the target panel grows in only now
}

// Quick levels with the pacing the desktop uses, recorded by the double.
class PacedLevels : public DiveLevelTest {
protected:
    pal::RecordingAdService::Record ads;

    void SetUp() override {
        DiveLevelTest::SetUp();
        ads.autoInitialize = true;
        ads.pacing = pal::AdPacingRules{};
        pal::services::install(std::make_unique<pal::RecordingAdService>(ads));
    }
};

TEST_F(PacedLevels, ThirtyQuickLevelsShowOnlyTheInterstitialsThePacingAllows) {
    useTable("r", 0, "C");
    startLevel(0);
    const pal::AdPacingRules rules;
    std::vector<std::string> expected;
    std::optional<double> last;
    for (int level = 0; level < 30; ++level) {
        play();
        const double at = clearAndPressNext();
        frames(2);
        ASSERT_EQ(storedInt(keys::Level), level + 1) << "level " << level << " was not cleared";
        // The rules, stated once more from the player's side.
        if (level < rules.freeLevels) {
            expected.push_back("interstitial: first levels");
        } else if (last && at - *last < rules.minInterval) {
            expected.push_back("interstitial: too soon");
        } else {
            expected.push_back("interstitial: shown");
            last = at;
        }
    }
    EXPECT_EQ(ads.count("showInterstitial"), 30u) << "the game asks at every NEXT";
    EXPECT_EQ(ads.decisions, expected);
    const auto shownCount = std::count(ads.decisions.begin(), ads.decisions.end(), "interstitial: shown");
    const double minutes = pal::Time::realtime() / 60.0;
    EXPECT_GE(shownCount, 1);
    EXPECT_LE(double(shownCount), 1.0 + minutes / (rules.minInterval / 60.0))
        << "at most one every " << rules.minInterval << " s over " << minutes << " min";
}

// How a level ends and which control leaves it. A first-try miss left during
// the second chance's notice has not finished the level.
enum class Ending { Clear, Fail, FirstTryMiss, Unfinished };
enum class Leave { Next, Replay, Home, Gallery };
struct Step {
    int level;
    Ending ending;
    Leave leave;
    bool shows;  // whether the interstitial of the leaving control shows
};
struct PacingCase {
    const char* name;
    std::vector<Step> steps;
    friend void PrintTo(const PacingCase& c, std::ostream* os) { *os << c.name; }
};

class FirstLevels : public PacedLevels, public ::testing::WithParamInterface<PacingCase> {
protected:
    void SetUp() override {
        PacedLevels::SetUp();
        pal::AdPacingRules rules;
        rules.minInterval = 0;  // the first levels alone decide
        pal::services::ads().setPacing(rules);
    }
    // Plays `step`'s level to its ending and leaves it with its control.
    void playStep(const Step& step) {
        GameManager::ResetAttemptKeys();
        startLevel(step.level);
        play();
        const bool head = storedString(keys::DiveType) == "Head";
        const int right = head ? kHeadFirstFrames : kFeetFirstFrames, wrong = head ? kFeetFirstFrames : kHeadFirstFrames;
        if (step.ending == Ending::Clear) diveRolling(right);
        if (step.ending == Ending::FirstTryMiss) {
            diveRolling(wrong);
            ASSERT_TRUE(shown("Canvas/SecondChancePanel"));
        }
        if (step.ending == Ending::Fail) {
            diveRolling(wrong);
            const int switches = engine().sceneSwitchCount();
            ASSERT_TRUE(runUntil([&] { return engine().sceneSwitchCount() > switches; }, 4));
            frames(1);
            diveRolling(wrong);  // the second chance's miss is final
        }
        const char* control = step.leave == Leave::Next ? kNext : step.leave == Leave::Replay ? kReplay : "Canvas/ResultPanel/Frame/Home";
        if (step.leave == Leave::Home) {
            back();
            run(0.3);
            tap("Canvas/ExitPanel/Frame/Menu");
        } else {
            // The result panel has grown in, and the control with it.
            ASSERT_TRUE(runUntil([&] {
                return shown(control) && must("Canvas/ResultPanel").localScale().x >= 1 && must(control).localScale().x >= 1;
            }, 8));
            GlobalValues::isRatePnlShown = true;  // the gallery's way asks for one only after the rating request
            tap(control);
        }
        frames(2);
    }
};

TEST_P(FirstLevels, CountTheLevelsFinishedNotTheRequests) {
    useTable("r", 0, "C");
    std::vector<std::string> expected;
    for (const Step& step : GetParam().steps) {
        ASSERT_NO_FATAL_FAILURE(playStep(step));
        expected.push_back(step.shows ? "interstitial: shown" : "interstitial: first levels");
    }
    EXPECT_EQ(ads.decisions, expected);
}

constexpr Ending kClear = Ending::Clear, kFail = Ending::Fail, kMissed = Ending::FirstTryMiss,
                 kUnfinished = Ending::Unfinished;
INSTANTIATE_TEST_SUITE_P(
    Controls, FirstLevels,
    ::testing::Values(
        PacingCase{"ReplaysOfOneFailedLevel",
                   {{0, kFail, Leave::Replay, false}, {0, kFail, Leave::Replay, false}, {0, kFail, Leave::Replay, false},
                    {0, kFail, Leave::Replay, false}, {0, kClear, Leave::Next, false}}},
        PacingCase{"FinalMissesOfTheFirstLevels",
                   {{0, kFail, Leave::Replay, false}, {1, kFail, Leave::Replay, false}, {2, kFail, Leave::Replay, false},
                    {3, kFail, Leave::Replay, true}, {4, kFail, Leave::Replay, true}}},
        PacingCase{"HomeDuringTheSecondChanceNotice",
                   {{0, kMissed, Leave::Home, false}, {1, kMissed, Leave::Home, false}, {2, kMissed, Leave::Home, false},
                    {3, kMissed, Leave::Home, false}, {4, kMissed, Leave::Home, false}}},
        PacingCase{"HomeBeforeAnyLevelIsFinished",
                   {{0, kUnfinished, Leave::Home, false}, {0, kUnfinished, Leave::Home, false},
                    {0, kUnfinished, Leave::Home, false}, {0, kUnfinished, Leave::Home, false}}},
        PacingCase{"NextThroughTheFirstLevels",
                   {{0, kClear, Leave::Next, false}, {1, kClear, Leave::Next, false}, {2, kClear, Leave::Next, false},
                    {3, kClear, Leave::Next, true}, {4, kClear, Leave::Next, true}}},
        PacingCase{"GalleryAndHomeAfterTheFirstLevels",
                   {{0, kClear, Leave::Gallery, false}, {1, kFail, Leave::Replay, false}, {1, kClear, Leave::Next, false},
                    {2, kClear, Leave::Gallery, false}, {3, kClear, Leave::Gallery, true}, {4, kUnfinished, Leave::Home, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
