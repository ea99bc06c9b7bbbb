// The words of a clip's title card: the level, the target lines on one line,
// and how the recorded entry went.
#include "replay/clip_card_text.h"

#include <gtest/gtest.h>

TEST(ClipCardText, NamesTheLevelItsTargetsAndHowTheEntryWent) {
    const std::vector<std::string> targets = {"Dive: Head", "Control: A", "Flips: 1"};
    struct Case {
        replay::DiveEntry entry;
        const char* result;
    };
    const Case cases[] = {
        {{true, 1.5f, "Head", {}, "", 1}, "Head first: Level Cleared!"},
        {{true, 1.5f, "Legs", {}, "Feet went in first: this dive asks for Head", 0.4f}, "Feet first: Failed!"},
        {{}, ""},  // a recording that ended before the water
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        const replay::ClipCardText words = replay::clipCardText("12", targets, c.entry);
        EXPECT_EQ(words.level, "Level 12");
        EXPECT_EQ(words.targets, "Dive: Head   Control: A   Flips: 1");
        EXPECT_EQ(words.result, c.result);
    }
    EXPECT_EQ(replay::clipCardText("", {}, {}).level, "") << "no level number, no level line";
}
