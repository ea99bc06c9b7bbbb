// The coach of the first dives through the real input path: "Lift to jump"
// with a finger on the cliff, "Hold ROLL" in the air while the entry would
// miss, "Let go!" while the roll held makes a clearing entry; none of it takes
// a tap; a level cleared with a flip ends it for good, one without does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Scripts/DiveCoach.h"
#include "shared/StoreKeys.h"
#include "platform/store/prefs.h"
#include "platform/ui/hit_test.h"
#include "scenes/dive_level_fixture.h"

namespace {

constexpr const char* kHint = "Canvas/Coach/Hint";
constexpr const char* kWords = "Canvas/Coach/Hint/Words";
constexpr const char* kFinger = "Canvas/Coach/Finger";
constexpr int kOneTurnFrames = 43;  // rolling frames at 60 fps for one whole turn, feet first again

class DiveCoachTest : public DiveLevelTest {
protected:
    std::string advice() { return shown(kHint) ? text(kWords) : ""; }
    // Dives holding the roll for `hold` frames; every piece of advice shown on the way, in order.
    std::vector<std::string> diveListening(int hold) {
        std::vector<std::string> said;
        auto listen = [&] {
            const std::string now = advice();
            if (!now.empty() && (said.empty() || said.back() != now)) said.push_back(now);
        };
        listen();
        aimAndJump();
        if (hold > 0) press(kRoll);
        for (int f = 0; f < 60 * 8 && !shown("Canvas/CoinPanel") && !shown("Canvas/SecondChancePanel") &&
                        must("Canvas/ResultPanel").localScale().x == 0;
             ++f) {
            if (f == hold + 40 && hold > 0) release();  // the run-up and take-off come first
            frames(1);
            listen();
        }
        return said;
    }
};

TEST_F(DiveCoachTest, SaysWhatToDoNowAndNeverTakesATap) {
    useTable("f", 1, "C");
    startWithDiveType("Legs");
    play();
    EXPECT_EQ(advice(), DiveCoach::kJump);
    EXPECT_TRUE(shown(kFinger));
    for (const char* path : {kHint, kFinger}) {
        const auto at = pal::ui::screenCenter(path);
        ASSERT_TRUE(at);
        EXPECT_EQ(pal::ui::hitTest(*at).target, nullptr) << path << " takes no tap";
    }
    // A feet-first dive with one flip asked and no roll: the entry would miss the flip all the way down.
    const std::vector<std::string> said = diveListening(0);
    EXPECT_EQ(said, (std::vector<std::string>{DiveCoach::kJump, DiveCoach::kRoll}));
    EXPECT_FALSE(shown(kHint)) << "nothing once the diver is in";
}

TEST_F(DiveCoachTest, LetGoComesWhenTheRollHeldWouldClearTheLevel) {
    useTable("f", 0, "C");
    startWithDiveType("Head");
    play();
    // Held into the water: the head comes round while the roll is held.
    const std::vector<std::string> said = diveListening(400);
    EXPECT_NE(std::find(said.begin(), said.end(), DiveCoach::kLetGo), said.end());
}

// On a second try the coach counts what the first try met: a roll that now
// clears the level only thanks to it is still told to let go.
TEST_F(DiveCoachTest, OnASecondTryATargetTheFirstMetCountsTowardsLetGo) {
    useTable("f", 2, "C");
    startWithDiveType("Head");
    play();
    diveRolling(2 * kOneTurnFrames);  // two whole turns, feet first: the dive type is missed
    ASSERT_EQ(storedInt(keys::FlipComplete), 1);
    ASSERT_TRUE(waitForTheSecondTry());
    // Held until the head comes round, half a turn: fewer flips than asked.
    const std::vector<std::string> said = diveListening(kHeadFirstFrames);
    EXPECT_NE(std::find(said.begin(), said.end(), DiveCoach::kLetGo), said.end());
}

TEST_F(DiveCoachTest, EndsOnceALevelIsClearedWithAFlipAndNotBefore) {
    struct Case {
        const char* name;
        int flips;
        int rollFrames;
        bool coachDone;
    } cases[] = {{"cleared without a flip", 0, kFeetFirstFrames, false}, {"cleared with a flip", 1, kOneTurnFrames, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pal::Prefs::SetInt(keys::CoachDone, 0);
        useTable("f", c.flips, "C");
        startWithDiveType("Legs");
        play();
        diveRolling(c.rollFrames);
        ASSERT_TRUE(shown("Canvas/CoinPanel")) << "the dive clears";
        EXPECT_EQ(pal::Prefs::GetInt(keys::CoachDone, 0), c.coachDone ? 1 : 0);
        GameManager::ResetAttemptKeys();
        startLevel(1);
        play();
        EXPECT_EQ(advice(), c.coachDone ? "" : DiveCoach::kJump);
        EXPECT_EQ(shown(kFinger), !c.coachDone);
    }
}

}  // namespace
