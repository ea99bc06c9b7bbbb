// Rules of one level that a player notices at once, each played through the
// real input path: what a second chance excuses, what a half entry leaves
// unstored, how the result stars fill, and how a record's ID and rotation read.
#include <fstream>

#include "shared/StoreKeys.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "scenes/dive_level_fixture.h"

namespace {
constexpr const char* kResultLines = "Canvas/ResultPanel/Frame/Lines/";
constexpr const char* kStatusLines = "Canvas/StatusPanel/StatusSlide/";
constexpr const char* kStars = "Canvas/ResultPanel/Frame/Footer/Stars";
// Rolling frames, forward, for a chest-first and a thigh-first entry.
constexpr int kChestFirstFrames = 12;
constexpr int kThighsFirstFrames = 5;
}  // namespace

// A target met on the first try stays met: the second try may miss it, and the
// level still clears, with that line never crossed.
TEST_F(DiveLevelTest, ASecondChanceNeverCrossesOrFailsATargetMetOnTheFirstTry) {
    struct Case {
        const char* name;
        int flips;
        const char* control;
        int firstTry, secondTry;  // rolling frames
        const char* metKey;       // stored by the first try; a store from before may hold it too
        bool seedMetKey;
        const char* line;
    } cases[] = {
        // Feet first with no flip (flips missed), then head first with one (dive type missed).
        {"dive type", 1, "C", kFeetFirstFrames, kHeadFirstFrames, keys::DiveTypeComplete, false, "DiveLine"},
        // Head first with a flip (dive type missed), then feet first with none (flips missed).
        {"flips", 1, "C", kHeadFirstFrames, kFeetFirstFrames, keys::FlipComplete, false, "FlipsLine"},
        // Feet first twice on a half-entry control, with the control key already stored.
        {"control", 0, "A", kFeetFirstFrames, kFeetFirstFrames, keys::ControlComplete, true, "ControlLine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager::ResetAttemptKeys();
        pal::Prefs::SetInt(keys::Coins, 0);
        useTable("f", c.flips, c.control);
        startWithDiveType("Legs", 3);
        play();
        diveRolling(c.firstTry);
        ASSERT_EQ(storedInt(keys::SecondChance), 1) << "the first try misses";
        const int switches = engine().sceneSwitchCount();
        ASSERT_TRUE(runUntil([&] { return engine().sceneSwitchCount() > switches; }, 4)) << "the second chance";
        frames(1);
        if (c.seedMetKey) pal::Prefs::SetInt(c.metKey, 1);
        ASSERT_EQ(storedInt(c.metKey), 1);

        diveRolling(c.secondTry);
        EXPECT_TRUE(shown("Canvas/CoinPanel")) << "cleared";
        EXPECT_NE(markOf(std::string(kResultLines) + c.line), "arena/cross");
        run(5);
        EXPECT_EQ(storedInt(keys::Coins), 20);
        EXPECT_NE(text("Canvas/ResultPanel/Frame/Title"), "Failed!");
    }
}

// Controls "A" and "B" are judged on every try: a met half entry ticks the
// dive type but leaves the control line and its key alone.
TEST_F(DiveLevelTest, AHalfEntryControlIsNeverStoredAsMet) {
    struct Case {
        const char* control;
        const char* diveType;
        int frames;
    } cases[] = {{"A", "Head", kChestFirstFrames}, {"B", "Legs", kThighsFirstFrames}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        GameManager::ResetAttemptKeys();
        useTable("f", 0, c.control);
        startWithDiveType(c.diveType, 3);
        play();
        diveRolling(c.frames);
        ASSERT_TRUE(shown("Canvas/CoinPanel")) << "the half entry clears the level";
        EXPECT_EQ(storedInt(keys::ControlComplete), 0);
        EXPECT_EQ(markOf(std::string(kStatusLines) + "ControlLine"), "arena/empty");
        EXPECT_EQ(storedInt(keys::DiveTypeComplete), 1);
        EXPECT_EQ(markOf(std::string(kStatusLines) + "DiveLine"), "arena/tick");
    }
}

// The stars appear when the result panel has grown in, one every half second,
// each filling fast at first and slowly at the end.
TEST_F(DiveLevelTest, TheResultStarsFillHalfASecondApartOnceThePanelHasGrown) {
    useTable("f", 0, "C");
    startWithDiveType("Legs", 0);
    play();
    diveRolling(kFeetFirstFrames);
    ASSERT_TRUE(shown("Canvas/CoinPanel"));
    // The panel grows in from 1 s after the judging, for 0.5 s (a spring: it
    // overshoots, so its scale alone does not say when it is done).
    const double grownAt = engine().time().time + 1.5;

    double rowAt = -1;
    double starAt[3] = {-1, -1, -1};
    float fillSoonAfter[3] = {-1, -1, -1};  // 0.1 s into each star's fill
    for (int f = 0; f < 5 * 60; ++f) {
        frames(1);
        const double now = engine().time().time;
        if (rowAt < 0 && shown(kStars)) rowAt = now;
        for (int k = 0; k < 3; ++k) {
            const std::string star = std::string(kStars) + "/Star" + std::to_string(k);
            if (starAt[k] < 0 && shown(star)) starAt[k] = now;
            if (starAt[k] >= 0 && fillSoonAfter[k] < 0 && now - starAt[k] >= 0.1 - 1e-6)
                fillSoonAfter[k] = must(star).getComponent<pal::Image>()->fillAmount;
        }
    }
    EXPECT_FLOAT_EQ(must("Canvas/ResultPanel").localScale().x, 1);
    EXPECT_NEAR(rowAt, grownAt, 1.5 / 60) << "the row shows when the grow-in completes";
    EXPECT_NEAR(starAt[0], rowAt, 1.5 / 60);
    for (int k = 1; k < 3; ++k) EXPECT_NEAR(starAt[k] - starAt[k - 1], 0.5, 1.5 / 60) << k;
    // easeOutExpo a fifth of the way through is 0.75; a linear fill would be 0.2.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(fillSoonAfter[k], 0.75, 0.08) << k;
    EXPECT_FLOAT_EQ(must(std::string(kStars) + "/Star2").getComponent<pal::Image>()->fillAmount, 1);
}

// The header shows the record's ID as a number, and only "f" rolls forward.
TEST_F(DiveLevelTest, TheHeaderDropsLeadingZerosAndOnlyLowercaseFRollsForward) {
    struct Case {
        const char* id;
        const char* rotation;
        const char* header;
        const char* rolls;
    } cases[] = {
        {"\"012\"", "f", "12", "Forward"},
        {"7", "F", "7", "Reverse"},
        {"\"0030\"", "forward", "30", "Reverse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        {
            std::ofstream out(dataDir() / "LevelTable.json");
            out << "[";
            for (int k = 0; k < 102; ++k)
                out << (k ? "," : "") << "{\"ID\":" << c.id << ",\"cliff\":0,\"rotationType\":\"" << c.rotation
                    << "\",\"flips\":1,\"control\":\"C\"}";
            out << "]";
        }
        GameManager::ResetAttemptKeys();
        startLevel(0);
        EXPECT_EQ(text("Canvas/HUD/LevelBadge/LevelNumber"), c.header);
        EXPECT_EQ(text("Canvas/TargetPanel/Frame/Lines/RotationLine"), std::string("Rotation: ") + c.rolls);
        EXPECT_EQ(storedString(keys::RotationType), c.rolls);
    }
}
