// House advertisements: ready at the next frame, a banner of the promoted
// games, and full-screen ones with a countdown and a close control; a
// rewarded one reports true only when its countdown ran out.
#include <gtest/gtest.h>

#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/input/input_injector.h"
#include "platform/services/house_ads.h"
#include "platform/ui/hit_test.h"

namespace {

struct HouseAds : ::testing::Test {
    pal::Engine engine;
    pal::HouseAdService ads{{{"Gull Rush", pal::Color::hex(0xe0674a)}, {"Reef Racer", pal::Color::hex(0x2bb59a)}},
                            {1.0f, 1.0f, 2.0f}};

    void SetUp() override {
        pal::Screen::reset();
        engine.registerScene("S", 0, [] {});
        engine.loadSceneNow("S");
    }
    void frames(int n) { engine.runFrames(n, 1.0f / 60); }
    void tapClose() {
        auto at = pal::ui::screenCenter(*ads.canvas()->closeControl());
        ASSERT_TRUE(at);
        pal::InputInjector::pointerDown(*at);
        frames(1);
        pal::InputInjector::pointerUp();
        frames(1);
    }
    void initialise() {
        ads.initialize({});
        frames(1);
    }
};

TEST_F(HouseAds, InitialisationCompletesAtTheNextFrameAndOnlyThenAreAdvertisementsAvailable) {
    int ready = 0;
    ads.initialize([&] { ++ready; });
    EXPECT_EQ(ready, 0);
    EXPECT_FALSE(ads.isRewardedVideoAvailable());
    frames(1);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(ads.isInterstitialAvailable());
    EXPECT_TRUE(ads.isRewardedInterstitialAvailable());
}

TEST_F(HouseAds, TheBannerShowsThePromotedGamesInTurnAndSurvivesSceneLoads) {
    initialise();
    ads.showBanner(pal::BannerPosition::Bottom, pal::BannerSize::Adaptive);
    ASSERT_TRUE(ads.canvas()->bannerShown());
    EXPECT_EQ(ads.canvas()->bannerGame(), "Gull Rush");
    engine.loadSceneNow("S");
    engine.runFor(pal::HouseAdCanvas::kBannerTurn + 0.1, 1.0f / 60);
    ASSERT_TRUE(ads.canvas());
    EXPECT_EQ(ads.canvas()->bannerGame(), "Reef Racer");
    ads.hideBanner();
    EXPECT_FALSE(ads.canvas()->bannerShown());
}

TEST_F(HouseAds, ARewardedAdvertisementPaysOnlyWhenItsCountdownRanOut) {
    initialise();
    std::vector<bool> results;
    ads.showRewardedVideo([&](bool watched) { results.push_back(watched); });
    EXPECT_TRUE(ads.canvas()->overlayShown());
    EXPECT_EQ(ads.canvas()->countdownText(), "Reward in 2");
    EXPECT_FALSE(ads.isRewardedVideoAvailable());  // one at a time
    tapClose();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(ads.canvas()->overlayShown());

    ads.showRewardedInterstitial([&](bool watched) { results.push_back(watched); });
    engine.runFor(1.9, 1.0f / 60);
    EXPECT_EQ(results.size(), 1u);
    engine.runFor(0.2, 1.0f / 60);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_FALSE(ads.canvas()->overlayShown());
}

TEST_F(HouseAds, AnInterstitialClosesByItselfOrByItsCloseControl) {
    initialise();
    int closed = 0;
    ads.showInterstitial([&] { ++closed; });
    engine.runFor(1.1, 1.0f / 60);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ads.canvas()->overlayShown());
    ads.showAppOpen([&] { ++closed; });
    tapClose();
    EXPECT_EQ(closed, 2);
}

TEST_F(HouseAds, WithNothingToPromoteNothingIsAvailable) {
    pal::HouseAdService empty({});
    empty.initialize({});
    frames(1);
    bool called = false, watched = true;
    empty.showRewardedVideo([&](bool w) {
        called = true;
        watched = w;
    });
    EXPECT_FALSE(empty.isAppOpenAvailable());
    EXPECT_TRUE(called);
    EXPECT_FALSE(watched);
}

}  // namespace
