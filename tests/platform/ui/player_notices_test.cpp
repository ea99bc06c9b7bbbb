// Notes for the player: shown over every scene for a few seconds of real
// time, one after another, never twice at once, and never in the way of a tap.
#include <gtest/gtest.h>

#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/player_notices.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_test_support.h"

namespace {

// Each test steps its own engine by hand at 60 frames a second, over two scenes that build
// nothing. A note is checked from two sides: what the service says it is showing, and what the
// label in the object tree holds.
struct Notices : ::testing::Test {
    pal::Engine engine;
    void SetUp() override {
        pal::Screen::reset();
        engine.registerScene("A", 0, [] {});
        engine.registerScene("B", 1, [] {});
    }
    void frames(int n) { engine.runFrames(n, 1.0f / 60); }
    const std::string& showing() { return engine.ensureService<pal::PlayerNotices>().showing(); }
    // A missing label and an inactive one both read as empty.
    std::string drawnText() {
        pal::Object* label = engine.find("Notices/Strip/Text");
        if (!label || !label->activeInHierarchy()) return "";
        return label->getComponent<pal::Text>()->text;
    }
};

TEST_F(Notices, ANotePostedBeforeAnySceneShowsInTheFirstFrameThatHasOneAndStaysOverSceneLoads) {
    pal::PlayerNotices::post("Progress cannot be saved");
    frames(1);
    EXPECT_EQ(showing(), "");
    engine.loadSceneNow("A");
    frames(1);
    EXPECT_EQ(drawnText(), "Progress cannot be saved");
    engine.loadSceneNow("B");
    frames(1);
    EXPECT_EQ(drawnText(), "Progress cannot be saved");
}

TEST_F(Notices, NotesFollowOneAnotherOnRealTimeAndARepeatIsNotShownTwice) {
    engine.loadSceneNow("A");
    // The fixture's address is the key of the hold; the last line releases it with the same key.
    pal::Time::holdGameTime(this, true);  // a paused game still shows its notes
    pal::PlayerNotices::post("first");
    pal::PlayerNotices::post("second");
    frames(1);
    pal::PlayerNotices::post("first");   // showing
    pal::PlayerNotices::post("second");  // waiting
    EXPECT_EQ(drawnText(), "first");
    // One frame has already run, so this stops 4 frames short of the first note's time; the next
    // 10 end 6 frames past it.
    frames(int(pal::PlayerNotices::kShownFor * 60) - 5);
    EXPECT_EQ(drawnText(), "first");
    frames(10);
    EXPECT_EQ(drawnText(), "second");
    frames(int(pal::PlayerNotices::kShownFor * 60) + 5);
    // Had either repeat been queued, it would be drawn now.
    EXPECT_EQ(drawnText(), "");
    EXPECT_EQ(showing(), "");
    pal::Time::holdGameTime(this, false);
}

TEST_F(Notices, TheStripTakesNoTap) {
    engine.loadSceneNow("A");
    pal::PlayerNotices::post("a note");
    frames(1);
    pal::Object* strip = engine.find("Notices/Strip");
    // Without a strip, the hit test below would find nothing and prove nothing.
    ASSERT_NE(strip, nullptr);
    const auto at = pal::ui::screenCenter(*strip);
    ASSERT_TRUE(at);
    EXPECT_EQ(pal::ui::hitTest(*at).target, nullptr);
}

}  // namespace
