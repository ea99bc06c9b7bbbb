// The gallery through the real input path: the first-run grant, unlocking
// with coins at and below the price, the rewarded advertisement's order and
// toasts, the rating request once per run after a return from a level, the
// arena selection and the back step.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Scripts/GameManager.h"
#include "Scripts/GlobalValues.h"
#include "gallery_fixture.h"
#include "shared/settings.h"
#include "platform/anim/animator.h"
#include "platform/app/application.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"

using pal::Prefs;

namespace {

// Helpers that drive the gallery by taps and waits. The waits follow the scene's own timings
// (carousel lock, glide, panel growth), so changing one of those means changing the waits here.
class GalleryScene : public GalleryFixture {
protected:
    // Moves the carousel to diver `n` with the forward button.
    void goToDiver(int n) {
        // Counts presses from the first diver, so it has to be called while the carousel rests
        // there. The 0.15 s gets past the 0.1 s lock between presses, and the 1.5 s lets the last
        // glide finish.
        for (int i = 0; i < n; ++i) {
            tap(kForward);
            run(0.15);
        }
        run(1.5);
        // A fatal assertion returns only from this helper; the calling test goes on after it.
        ASSERT_EQ(carousel().currentCharacter, n);
    }
    float scaleOf(std::string_view path) { return must(path).localScale().x; }
    // The gallery, the second diver (200 coins) and its unlock control, with
    // too few coins: the purchase panel grows in.
    void openPurchasePanel() {
        // The balance has to be below 200 beforehand, otherwise the tap buys the diver and no
        // panel opens. The final wait covers the panel's growth to full size.
        startGallery();
        goToDiver(1);
        tap(kSelect);
        run(1.1);
    }
    // Takes the size of the record noted earlier, so calls made while the gallery was opening do
    // not count.
    std::vector<std::string> callsSince(size_t from) { return {ads.calls.begin() + long(from), ads.calls.end()}; }
};

TEST_F(GalleryScene, TheFirstRunGrantsTheFirstDiverOnce) {
    startGallery();
    EXPECT_EQ(Prefs::GetInt(keys::Character(0), 0), 1);
    EXPECT_EQ(Prefs::GetInt(keys::IsValueSet, 0), 1);
    EXPECT_TRUE(shown(kSelectFace));
    EXPECT_FALSE(shown(kPriceFace));

    // Locks the diver again while IsValueSet stays at 1, so that a second grant on the next visit
    // would show.
    Prefs::SetInt(keys::Character(0), 0);
    tap("Canvas/Back");
    frames(1);
    engine().loadSceneNow("Gallery");
    frames(1);
    EXPECT_EQ(Prefs::GetInt(keys::Character(0), 0), 0);  // granted once, never again
}

TEST_F(GalleryScene, EnteringResetsTheAttemptKeysAndShowsTheCoins) {
    // Set to 1 first, so that the zeros below can only come from entering the gallery.
    for (const char* key : {keys::SecondChance, keys::DiveTypeComplete, keys::ControlComplete, keys::FlipComplete})
        Prefs::SetInt(key, 1);
    Prefs::SetInt(keys::Coins, 345);
    startGallery();
    for (const char* key : {keys::SecondChance, keys::DiveTypeComplete, keys::ControlComplete, keys::FlipComplete})
        EXPECT_EQ(Prefs::GetInt(key, -1), 0) << key;
    EXPECT_EQ(text(kCoinText), "345");
}

// Divers count from 0 and cost 100 * (index + 1), so index 1 costs 200 and index 6 costs 700.
struct UnlockCase {
    int diver;
    int coins;
    bool unlocks;
};

class Unlocks : public GalleryScene, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(Unlocks, CoinsAtThePriceUnlockAndOneBelowOpenThePurchasePanel) {
    const UnlockCase c = GetParam();
    Prefs::SetInt(keys::Coins, c.coins);
    startGallery();
    goToDiver(c.diver);
    ASSERT_TRUE(shown(kPriceFace));
    EXPECT_EQ(text(kPrice), std::to_string(100 * (c.diver + 1)));

    tap(kSelect);
    if (c.unlocks) {
        // The balance was exactly the price, for example 200 - 200 = 0.
        EXPECT_EQ(Prefs::GetInt(keys::Coins, -1), 0);
        EXPECT_EQ(text(kCoinText), "0");
        EXPECT_EQ(Prefs::GetInt(keys::Character(c.diver), 0), 1);
        EXPECT_EQ(text(kToastText), "Successfully Unlocked");
        // Coins, lock and toast change with the tap itself, but the button's face follows in the
        // next frame.
        frames(1);
        EXPECT_TRUE(shown(kSelectFace));
        EXPECT_FALSE(shown(kPriceFace));
        EXPECT_EQ(scaleOf(kPurchase), 0.0f);
    } else {
        // Waits as long as the panel needs to grow, so the scale can be compared with exactly 1.
        run(1.1);
        EXPECT_EQ(scaleOf(kPurchase), 1.0f);
        EXPECT_EQ(Prefs::GetInt(keys::Coins, -1), c.coins);
        EXPECT_EQ(Prefs::GetInt(keys::Character(c.diver), 0), 0);
        EXPECT_TRUE(shown(kPriceFace));
    }
}

INSTANTIATE_TEST_SUITE_P(Prices, Unlocks,
                         ::testing::Values(UnlockCase{1, 200, true}, UnlockCase{1, 199, false}, UnlockCase{6, 700, true},
                                           UnlockCase{6, 699, false}));

TEST_F(GalleryScene, SelectingAnUnlockedDiverSpendsNothingAndFliesTheArenasIn) {
    Prefs::SetInt(keys::Coins, 1000);
    startGallery();
    // The first diver was granted on entering, so this tap selects and does not buy, even with
    // 1000 coins in hand.
    tap(kSelect);
    EXPECT_EQ(Prefs::GetInt(keys::Coins, 0), 1000);
    EXPECT_FALSE(shown("Canvas/PlayerSelection"));
    EXPECT_FALSE(shown("Canvas/MovementButtons"));
    EXPECT_FALSE(shown(kSelect));
    run(0.55);
    EXPECT_EQ(scaleOf("Canvas/ArenaPanel/Arena1"), 0.0f);  // the fly-in waits 0.6 s
    // Together with the 0.55 s above this makes 1.75 s, enough for the 0.6 s wait and the flight
    // of all three arenas.
    run(1.2);
    const float markX = must("Canvas/ArenaPanelPos").position().x;
    // The rotation check takes the size of w because a quaternion and its negative stand for the
    // same rotation: after a full turn w may be -1 though the button is upright.
    for (const char* arena : {"Canvas/ArenaPanel/Arena1", "Canvas/ArenaPanel/Arena2", "Canvas/ArenaPanel/Arena3"}) {
        EXPECT_EQ(scaleOf(arena), 1.0f) << arena;
        EXPECT_NEAR(must(arena).position().x, markX, 0.01f) << arena;
        // Started upside down, turned by a further 180 degrees: upright.
        EXPECT_NEAR(std::fabs(must(arena).localRotation().w), 1.0f, 1e-4f) << arena;
    }
}

// The calls are the exact sequence expected from the advertisement service, and a null toast means
// that no text may appear.
struct RewardCase {
    const char* name;
    bool video, interstitial;
    std::vector<std::string> calls;
    const char* toast;
};

class Rewards : public GalleryScene, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(Rewards, AskForTheVideoFirstThenTheRewardedInterstitial) {
    const RewardCase& c = GetParam();
    ads.rewardedVideoAvailable = c.video;
    ads.rewardedInterstitialAvailable = c.interstitial;
    startGallery();
    goToDiver(1);
    tap(kSelect);
    run(1.1);
    // Noted just before the tap, so that only the calls the button causes are compared.
    const size_t before = ads.calls.size();
    tap("Canvas/PurchasePanel/Frame/WatchAd");
    // The order matters as well as the content: with a video ready, the interstitial is not even
    // asked about.
    EXPECT_EQ(callsSince(before), c.calls);
    EXPECT_EQ(text(kToastText), c.toast ? c.toast : "");
    EXPECT_EQ(scaleOf(kPurchase), 1.0f);  // the panel stays open
}

INSTANTIATE_TEST_SUITE_P(
    Availability, Rewards,
    ::testing::Values(
        RewardCase{"Both", true, true, {"isRewardedVideoAvailable", "showRewardedVideo"}, nullptr},
        RewardCase{"InterstitialOnly",
                   false,
                   true,
                   {"isRewardedVideoAvailable", "isRewardedInterstitialAvailable", "showRewardedInterstitial"},
                   nullptr},
        RewardCase{"None",
                   false,
                   false,
                   {"isRewardedVideoAvailable", "isRewardedInterstitialAvailable"},
                   "Video Ad is not loaded. Please check your Internet Connection."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GalleryScene, AWatchedAdvertisementPaysTwentyCoinsAndAnAbandonedOneNothing) {
    ads.rewardedVideoAvailable = true;
    // 150 is below the second diver's price of 200, so the tap on the button opens the panel.
    Prefs::SetInt(keys::Coins, 150);
    startGallery();
    goToDiver(1);
    tap(kSelect);
    run(1.1);

    tap("Canvas/PurchasePanel/Frame/WatchAd");
    // Ends the advertisement unwatched; the balance and the toast have to stay as they were.
    ASSERT_TRUE(ads.finishReward(false));
    frames(1);
    EXPECT_EQ(Prefs::GetInt(keys::Coins, 0), 150);
    EXPECT_EQ(text(kToastText), "");

    tap("Canvas/PurchasePanel/Frame/WatchAd");
    ASSERT_TRUE(ads.finishReward(true));
    // The coins arrive inside finishReward, without waiting for a frame: 150 + 20 = 170.
    EXPECT_EQ(Prefs::GetInt(keys::Coins, 0), 170);
    EXPECT_EQ(text(kCoinText), "170");
    EXPECT_EQ(text(kToastText), "You Rewarded 20 Coins");

    // The coins are not spent by themselves: the player unlocks again.
    tap("Canvas/PurchasePanel/Frame/Close");
    run(0.6);
    EXPECT_EQ(scaleOf(kPurchase), 0.0f);
    tap("Canvas/PurchasePanel/Frame/WatchAd");  // shrunk away: a tap reaches the carousel, not the panel
    // Still the two shows from before, so the last tap did not reach the shrunken button.
    EXPECT_EQ(ads.count("showRewardedVideo"), 2u);
}

struct WatchToUnlockCase {
    const char* name;
    bool available;  // a rewarded advertisement is ready
    bool watched;    // the player watches it to its end
    bool unlocked;
    const char* toast;
    // GoogleTest finds this by argument lookup; without it a failing case would be printed as raw
    // bytes.
    friend void PrintTo(const WatchToUnlockCase& c, std::ostream* os) { *os << c.name; }
};

class WatchToUnlock : public GalleryScene, public ::testing::WithParamInterface<WatchToUnlockCase> {};

TEST_P(WatchToUnlock, UnlocksTheShownDiverForAWatchedAdvertisementAndChargesNothing) {
    const WatchToUnlockCase& c = GetParam();
    ads.rewardedVideoAvailable = c.available;
    Prefs::SetInt(keys::Coins, 150);
    startGallery();
    // The third diver costs 300, so 150 coins cannot pay for it and an unlock can only come from
    // the advertisement.
    goToDiver(2);
    tap(kSelect);
    run(1.1);
    tap("Canvas/PurchasePanel/Frame/WatchAdToUnlock");
    // finishReward reports whether an advertisement was waiting to end, which has to match its
    // availability.
    EXPECT_EQ(ads.finishReward(c.watched), c.available);
    run(0.6);
    // The panel closes in all three outcomes, whether or not the diver was unlocked.
    EXPECT_EQ(scaleOf(kPurchase), 0.0f);
    EXPECT_TRUE(shown(kSelect));
    EXPECT_EQ(text(kToastText), c.toast);
    EXPECT_EQ(Prefs::GetInt(keys::Character(2), 0), c.unlocked ? 1 : 0);
    EXPECT_EQ(Prefs::GetInt(keys::Coins, 0), 150);
    EXPECT_EQ(shown(kSelectFace), c.unlocked);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, WatchToUnlock,
                         ::testing::Values(WatchToUnlockCase{"NoAdvertisement", false, false, false, "Ad Not Loaded"},
                                           WatchToUnlockCase{"ClosedEarly", true, false, false, ""},
                                           WatchToUnlockCase{"Watched", true, true, true, "Successfully Unlocked"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EndedRewardCase {
    const char* name;
    bool watched;
    bool galleryGone;  // the player left the gallery while the advertisement ran
    int coinsBefore;
    int coins;
    friend void PrintTo(const EndedRewardCase& c, std::ostream* os) { *os << c.name; }
};

class RewardEnds : public GalleryScene, public ::testing::WithParamInterface<EndedRewardCase> {};

TEST_P(RewardEnds, PayTheStoreOnceWhenWatchedToTheEnd) {
    const EndedRewardCase& c = GetParam();
    ads.rewardedVideoAvailable = true;
    Prefs::SetInt(keys::Coins, 150);
    openPurchasePanel();
    // Set only after the panel is open: with a balance near the maximum the earlier tap would have
    // bought the diver instead.
    Prefs::SetInt(keys::Coins, c.coinsBefore);
    tap("Canvas/PurchasePanel/Frame/WatchAd");
    // Leaves the gallery while the advertisement is still pending, so the reward has to reach the
    // stored balance without the gallery's objects.
    if (c.galleryGone) engine().loadSceneNow("Main Manu");
    frames(1);
    ASSERT_TRUE(ads.finishReward(c.watched));
    frames(2);
    EXPECT_EQ(Prefs::GetInt(keys::Coins, 0), c.coins);
    // The coin text exists only in the gallery, so the test returns there to see the stored
    // balance shown.
    if (c.galleryGone) {
        engine().loadSceneNow("Gallery");
        frames(1);
    }
    EXPECT_EQ(text(kCoinText), std::to_string(c.coins));
}

// Adding 20 to a balance 5 below this limit would overflow an int, so the payment has to stop at
// the limit.
constexpr int kMaxCoins = std::numeric_limits<int>::max();

INSTANTIATE_TEST_SUITE_P(
    Ends, RewardEnds,
    ::testing::Values(EndedRewardCase{"WatchedAfterTheGalleryWent", true, true, 150, 170},
                      EndedRewardCase{"ClosedEarlyAfterTheGalleryWent", false, true, 150, 150},
                      EndedRewardCase{"WatchedNearTheLargestBalance", true, false, kMaxCoins - 5, kMaxCoins},
                      EndedRewardCase{"WatchedNearTheLargestBalanceAfterTheGalleryWent", true, true, kMaxCoins - 5,
                                      kMaxCoins}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GalleryScene, WithAdvertisementsOffThePurchasePanelOffersNoAdvertisement) {
    // Replaces the recording service from SetUp before the gallery starts, so the panel is set up
    // with no advertisements to offer.
    pal::services::install(std::make_unique<pal::NoAdService>());  // what --no-ads installs
    openPurchasePanel();
    ASSERT_EQ(scaleOf(kPurchase), 1.0f);
    EXPECT_FALSE(shown("Canvas/PurchasePanel/Frame/WatchAd"));
    EXPECT_FALSE(shown("Canvas/PurchasePanel/Frame/WatchAdToUnlock"));
    EXPECT_EQ(text("Canvas/PurchasePanel/Frame/Body"), Gallery::kNoAdsMessage);
    tap("Canvas/PurchasePanel/Frame/Close");
    run(0.6);
    EXPECT_EQ(scaleOf(kPurchase), 0.0f);
    EXPECT_EQ(text(kToastText), "");
}

TEST_F(GalleryScene, TheRatingRequestComesOncePerRunOneSecondAfterAReturnFromALevel) {
    startGallery();  // a first visit never asks
    run(1.5);
    EXPECT_FALSE(shown("Canvas/RatePanel"));

    // Back from a level through its gallery control.
    engine().loadSceneNow("Gameplay1");
    frames(2);
    ASSERT_NE(GameManager::current(), nullptr);
    GameManager::current()->BackToGallery();
    frames(2);  // the switch, then the gallery's first frame
    ASSERT_EQ(engine().activeScene()->name(), "Gallery");
    EXPECT_EQ(GlobalValues::TempLevel, 0);
    EXPECT_TRUE(GlobalValues::isRatePnlShown);
    // Stays just short of the one-second delay; the 0.2 s that follows goes past it.
    run(0.9);
    EXPECT_FALSE(shown("Canvas/RatePanel"));
    run(0.2);
    EXPECT_TRUE(shown("Canvas/RatePanel"));

    run(0.3);
    tap("Canvas/RatePanel/Frame/Rate");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], game::settings::storeWebPage(pal::app::kPackageIdentifier));
    run(0.3);
    EXPECT_FALSE(shown("Canvas/RatePanel"));

    // A second return in the same run asks no more.
    engine().loadSceneNow("Gameplay1");
    frames(2);
    GameManager::current()->BackToGallery();
    frames(2);
    // Now 1, where the first return left 0: the request was not made again, because isRatePnlShown
    // outlives the scene change.
    EXPECT_EQ(GlobalValues::TempLevel, 1);
    // Longer than the one-second delay, so a second request would have appeared by now.
    run(1.5);
    EXPECT_FALSE(shown("Canvas/RatePanel"));
}

// The level scenes follow the menus in the build order, so an arena's build index is its own index
// plus 2.
struct ArenaCase {
    int arena;
    int buildIndex;
};

class ArenaSelection : public GalleryScene, public ::testing::WithParamInterface<ArenaCase> {};

TEST_P(ArenaSelection, ThePressedArenaLoadsItsLevelSceneWithOneSwitch) {
    const ArenaCase c = GetParam();
    startGallery();
    tap(kSelect);
    run(1.8);
    // Counted after the gallery has settled, so that only the switch caused by the arena button is
    // measured.
    const int switches = engine().sceneSwitchCount();
    const std::string button = "Canvas/ArenaPanel/Arena" + std::to_string(c.arena + 1);
    tap(button);
    EXPECT_EQ(gallery().getSelectedArena(), c.arena);
    EXPECT_FALSE(must(button).getComponent<pal::Button>()->interactable);
    // The load comes 0.7 s after the tap. At 0.65 s the gallery must still be active, and the 0.1
    // s after that crosses the mark.
    run(0.2 + 0.5 - 0.05);
    EXPECT_EQ(engine().activeScene()->name(), "Gallery");
    run(0.1);
    ASSERT_NE(engine().activeScene()->name(), "Gallery");
    EXPECT_EQ(engine().activeScene()->buildIndex(), c.buildIndex);
    // Three spin tweens each asked for the load: one switch happened.
    EXPECT_EQ(engine().sceneSwitchCount(), switches + 1);
}

INSTANTIATE_TEST_SUITE_P(BuildIndex, ArenaSelection,
                         ::testing::Values(ArenaCase{0, 2}, ArenaCase{1, 3}, ArenaCase{2, 4}));

TEST_F(GalleryScene, AnArenaCalledWithNothingSelectedUsesTheButtonsOwnPlace) {
    startGallery();
    tap(kSelect);
    run(1.8);
    // The earlier tap may have left an object selected, which would give the call something to go
    // by.
    pal::EventSystem::setSelectedGameObject(nullptr);
    gallery().Selected_Arena(nullptr);  // nothing to go by: nothing happens
    EXPECT_EQ(gallery().getSelectedArena(), 0);
    // With nothing selected, the index comes from the button passed in: the third button gives 2,
    // and so build index 4.
    gallery().Selected_Arena(&must("Canvas/ArenaPanel/Arena3"));
    EXPECT_EQ(gallery().getSelectedArena(), 2);
    run(0.8);
    EXPECT_EQ(engine().activeScene()->buildIndex(), 4);
}

TEST_F(GalleryScene, NoPlayerOnPointBeforeAnyPresentationChangesNothing) {
    // Starts the scene without the two seconds of settling, so the first diver has not begun its
    // presentation.
    startScene("Gallery");
    pal::Animator* first = must("Canvas/PlayerSelection/Window/Content/Diver1/Model").getComponent<pal::Animator>();
    ASSERT_TRUE(first->GetBool("isIdle"));
    gallery().NoPlayerOnPoint();
    EXPECT_TRUE(first->GetBool("isIdle"));
    EXPECT_EQ(first->GetInteger("player"), 0);
}

TEST_F(GalleryScene, TheBackStepLeadsToTheMainMenuFromAnywhere) {
    startGallery();
    back();
    frames(1);
    EXPECT_EQ(engine().activeScene()->name(), "Main Manu");

    engine().loadSceneNow("Gallery");
    run(2.0);  // at rest on the first diver
    tap(kSelect);
    // This falls after the 0.6 s wait and before the flight ends, so the back step is tried with
    // the tweens still running.
    run(0.9);  // the arena buttons are flying in
    back();
    frames(1);
    EXPECT_EQ(engine().activeScene()->name(), "Main Manu");
}

}  // namespace
