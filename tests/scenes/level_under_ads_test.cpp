// A level below the desktop's full-screen advertisements, through the real
// input path: the back key and the finger do not reach the level, the dive
// stands still and the held roll is let go; and a long run of quick levels
// with a paced ad service shows only the interstitials the pacing allows.
#include <algorithm>
#include <optional>
#include <vector>

#include "Scripts/StoreKeys.h"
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
        if (level < rules.freeInterstitials) {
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

}  // namespace
