// The entry mark through the real input path: for every length of roll held,
// forward and reverse, the part it names at the last frame before the entry is
// the part the water trigger then judges, and it is green exactly when that
// entry meets the dive type and the control.
#include <gtest/gtest.h>

#include <string>

#include "Scripts/DiveJudging.h"
#include "Scripts/GameManager.h"
#include "platform/ui/text.h"
#include "replay/DiveRecorder.h"
#include "shared/StoreKeys.h"
#include "scenes/dive_level_fixture.h"

namespace {

constexpr const char* kBadge = "Canvas/StatusPanel/StatusSlide/EntryBadge";

class EntryMarkTest : public DiveLevelTest {
protected:
    struct Seen {
        std::string part;
        bool green = false;
    };
    // Dives holding the roll for `hold` frames of flight; what the mark showed last before the entry.
    Seen dive(int hold) {
        GameManager::ResetAttemptKeys();
        startLevel(0);
        play();
        return fly(hold);
    }
    // The same from a diver on the cliff, ready to jump.
    Seen fly(int hold) {
        Seen last;
        aimAndJump();
        if (hold > 0) press(kRoll);
        EXPECT_TRUE(runUntil([&] { return shown("Diver/Flyer"); }, 2));
        for (int f = 0; f < 60 * 8 && !entered(); ++f) {
            if (f == hold && hold > 0) release();
            if (shown(kBadge)) {
                const pal::Text& label = *must(std::string(kBadge) + "/Part").getComponent<pal::Text>();
                last = {label.text, label.color.g > 0.7f && label.color.r < 0.5f};
            }
            frames(1);
        }
        EXPECT_FALSE(shown(kBadge)) << "the mark goes once the diver is in";
        return last;
    }
    static bool entered() {
        const replay::DiveRecorder* recorder = replay::DiveRecorder::current();
        return recorder && recorder->recording().entry().happened;
    }
};

TEST_F(EntryMarkTest, NamesThePartTheWaterJudgesForEveryRollHeld) {
    for (const char* rotation : {"f", "r"}) {
        useTable(rotation, 0, "A");
        for (int hold = 0; hold <= 40; ++hold) {
            SCOPED_TRACE(std::string(rotation) + ", roll held " + std::to_string(hold) + " frames");
            const Seen seen = dive(hold);
            ASSERT_TRUE(entered());
            const std::string judged = replay::DiveRecorder::current()->recording().entry().part;
            EXPECT_EQ(seen.part, judging::partName(judged));
            const judging::Verdict v = gm().wouldMeet(judged);
            EXPECT_EQ(seen.green, v.diveType && v.control) << judged;
        }
    }
}

// On a second try, a target the first try met counts as met: the mark is
// green for an entry that meets only what is left.
TEST_F(EntryMarkTest, OnASecondTryATargetTheFirstMetCountsAsMet) {
    useTable("f", 2, "C");
    startWithDiveType("Head");
    play();
    diveRolling(kHeadFirstFrames);  // head first after half a turn: the flips are missed
    ASSERT_EQ(storedInt(keys::DiveTypeComplete), 1);
    ASSERT_TRUE(waitForTheSecondTry());
    const Seen seen = fly(0);  // feet first
    EXPECT_EQ(seen.part, "Feet");
    EXPECT_TRUE(seen.green) << "the dive type was met on the first try";
}

}  // namespace
