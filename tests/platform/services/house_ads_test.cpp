// House advertisements: ready at the next frame, a banner of the promoted
// games, and full-screen ones with a countdown and a close control; a
// rewarded one reports true only when its countdown ran out; while one is up
// the game below gets no input and no time; interstitials and app-open ones
// are paced.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/input_injector.h"
#include "platform/services/app_state.h"
#include "platform/services/house_ads.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/ui_test_support.h"

namespace {

// Drives HouseAdService through engine frames of 1/60 second and looks at what its canvas shows,
// what its callbacks report and what the game below still receives. Nothing is available until
// initialize has been followed by a frame, and countdowns run down only as frames pass, so tests
// move time with runFor rather than by waiting. The base fixture switches pacing off so that a
// request can show at once; PacedHouseAds adds a second service with the default rules. The
// parameterised suites repeat one check over several kinds of advertisement or ways of ending one.
std::vector<pal::HouseAdGame> twoGames() {
    return {{"Gull Rush", pal::Color::hex(0xe0674a)}, {"Reef Racer", pal::Color::hex(0x2bb59a)}};
}

struct HouseAds : ::testing::Test {
    pal::Engine engine;
    // The numbers are countdown seconds: interstitials and app-open advertisements run for 1, both
    // rewarded kinds for 2. Tests run slightly past them, 1.1 and 2.1 seconds, to see an
    // advertisement end by itself.
    pal::HouseAdService ads{twoGames(), {1.0f, 1.0f, 2.0f}, pal::AdPacingRules::unpaced()};

    void SetUp() override {
        pal::Screen::reset();
        engine.registerScene("S", 0, [] {});
        engine.loadSceneNow("S");
    }
    void frames(int n) { engine.runFrames(n, 1.0f / 60); }
    // Needs an advertisement on screen, since the canvas and its close control are used without a
    // null check. The press and the release each get a frame of their own so that both are seen as
    // a tap.
    void tapClose() {
        auto at = pal::ui::screenCenter(*ads.canvas()->closeControl());
        // A failed ASSERT leaves only this helper; the calling test carries on.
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
    // The callback must not run inside initialize itself, only in the frame that follows.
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
    // Just over one turn has passed, so the second of the two games is due. The turn is run after
    // the scene load to show that the banner keeps rotating, not merely that it still exists.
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
    // The tap takes two frames, about 0.03 of the 2 seconds, so the advertisement closes early and
    // reports false.
    tapClose();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(ads.canvas()->overlayShown());

    ads.showRewardedInterstitial([&](bool watched) { results.push_back(watched); });
    // 1.9 seconds is short of the 2 second countdown, so only the earlier false is in the list;
    // 0.2 more passes it and adds true.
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
    // The callback runs for an early close as well as for a finished countdown, since an
    // interstitial has no reward to withhold.
    tapClose();
    EXPECT_EQ(closed, 2);
}

TEST_F(HouseAds, WithNothingToPromoteNothingIsAvailable) {
    pal::HouseAdService empty({});
    empty.initialize({});
    frames(1);
    // Watched starts as true so that the false checked below can only have come from the callback.
    // A request that cannot show anything still has to answer its caller.
    bool called = false, watched = true;
    empty.showRewardedVideo([&](bool w) {
        called = true;
        watched = w;
    });
    EXPECT_FALSE(empty.isAppOpenAvailable());
    EXPECT_TRUE(called);
    EXPECT_FALSE(watched);
}

struct CoverCase {
    const char* name;
    std::function<void(pal::HouseAdService&)> show;
    // Lets GoogleTest print the case's name instead of the raw bytes of the struct.
    friend void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }
};

// The game below: one button over the whole screen.
class CoveredGame : public HouseAds, public ::testing::WithParamInterface<CoverCase> {
protected:
    std::vector<std::string> events;
    // Replaces the base SetUp rather than extending it, because this suite needs a scene with a
    // button that records its events.
    void SetUp() override {
        pal::Screen::reset();
        engine.registerScene("Game", 1, [this] { uitest::button(uitest::canvas(), "Game", {0, 0}, {1080, 1920}, events); });
        engine.loadSceneNow("Game");
    }
};

TEST_P(CoveredGame, TakesNoInputAndNoTimeUntilTheAdvertisementIsGone) {
    initialise();
    const glm::vec2 sky{100, 700};
    pal::InputInjector::pointerDown(sky);  // a finger held on the game
    frames(1);
    ASSERT_EQ(pal::Input::touchCount(), 1);

    GetParam().show(ads);
    ASSERT_TRUE(ads.canvas()->overlayShown());
    // Read before the advertisement's first frame, so the equality further down covers all five
    // frames run in between: not even the first may move game time.
    const double gameTime = pal::Time::time();
    frames(1);
    EXPECT_TRUE(pal::Input::GetMouseButtonUp(0)) << "the held finger is let go once";
    // The touch ends as cancelled, not as a normal release, which is why the button gets an up but
    // no click.
    EXPECT_EQ(pal::Input::GetTouch(0).phase, pal::TouchPhase::Canceled);
    frames(1);
    EXPECT_EQ(pal::Input::touchCount(), 0);

    pal::InputInjector::pressBack();
    frames(1);
    EXPECT_FALSE(pal::Input::backKeyPressed());
    pal::InputInjector::pointerUp();  // the old finger's release finds nothing
    pal::InputInjector::pointerDown(sky);  // a new one lands on the advertisement
    frames(2);
    EXPECT_EQ(pal::Input::touchCount(), 0);
    EXPECT_FALSE(pal::Input::GetMouseButton(0));
    EXPECT_EQ(pal::Time::time(), gameTime);
    EXPECT_EQ(pal::Time::timeScale(), 1.0f) << "the game's own time scale is left alone";
    pal::InputInjector::pointerUp();  // a whole tap on the advertisement
    frames(1);
    // This finger stays down while the advertisement runs out, to check below that it is not
    // handed to the game as a new touch.
    pal::InputInjector::pointerDown(sky);
    frames(1);
    // Both events come from the finger held before the advertisement appeared. A click, or any
    // touch made on the advertisement, would have added a third entry.
    EXPECT_EQ(events, (std::vector<std::string>{"Game.down", "Game.up"})) << "the held button is let go, unclicked";

    // Long enough for the longest kind, the rewarded one with its 2 seconds.
    engine.runFor(2.1, 1.0f / 60);
    ASSERT_FALSE(ads.canvas()->overlayShown());
    frames(1);
    EXPECT_GT(pal::Time::time(), gameTime);
    EXPECT_EQ(pal::Input::touchCount(), 0) << "a finger that came down on the advertisement stays its own";
    pal::InputInjector::pointerUp();
    frames(1);
    EXPECT_EQ(events.size(), 2u) << "nor does its release click below";
    // With the old finger lifted, a back press and a new touch reach the game in the same frame,
    // so nothing is still being held back.
    pal::InputInjector::pressBack();
    pal::InputInjector::pointerDown(sky);
    frames(1);
    EXPECT_TRUE(pal::Input::backKeyPressed());
    EXPECT_TRUE(pal::Input::GetMouseButtonDown(0));
    EXPECT_EQ(events.back(), "Game.down");
}

// The names become part of the test names, so they may hold only letters, digits and underscores
// and must differ from one another.
INSTANTIATE_TEST_SUITE_P(
    EveryFullScreenKind, CoveredGame,
    ::testing::Values(CoverCase{"Interstitial", [](pal::HouseAdService& a) { a.showInterstitial(); }},
                      CoverCase{"AppOpen", [](pal::HouseAdService& a) { a.showAppOpen(); }},
                      CoverCase{"Rewarded", [](pal::HouseAdService& a) { a.showRewardedVideo([](bool) {}); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct EndCase {
    const char* name;
    // Takes the whole fixture because the endings need its engine and its tapClose, not just the
    // service.
    std::function<void(HouseAds&)> end;
    friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
};

struct EndedAdvertisement : HouseAds, ::testing::WithParamInterface<EndCase> {};

TEST_P(EndedAdvertisement, GivesTheGameBackItsInputAndTime) {
    initialise();
    ads.showInterstitial();
    ASSERT_TRUE(ads.canvas()->overlayShown());
    GetParam().end(*this);
    // Read after the ending, which runs frames of its own, so the increase below must come from
    // the single frame that follows.
    const double gameTime = pal::Time::time();
    pal::InputInjector::pressBack();
    frames(1);
    EXPECT_TRUE(pal::Input::backKeyPressed());
    EXPECT_GT(pal::Time::time(), gameTime);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, EndedAdvertisement,
    ::testing::Values(EndCase{"ClosedEarly", [](HouseAds& t) { t.tapClose(); }},
                      // The canvas is torn down while the advertisement is still up.
                      EndCase{"CanvasGone",
                              [](HouseAds& t) {
                                  // Destroys the canvas object directly instead of closing the
                                  // advertisement, so the game must get its input and time back
                                  // without any close step.
                                  t.engine.destroy(&t.ads.canvas()->object());
                                  t.frames(1);
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

// Thresholds are taken from a default AdPacingRules, which has to match the rules the service uses
// when given none. The inherited unpaced service is never initialised here.
struct PacedHouseAds : HouseAds {
    pal::HouseAdService paced{twoGames(), {1.0f, 1.0f, 2.0f}};
    pal::AdPacingRules rules;

    void SetUp() override {
        HouseAds::SetUp();
        paced.initialize({});
        frames(1);
    }
    bool up() { return paced.canvas() && paced.canvas()->overlayShown(); }
    // Asks for an interstitial; true when one came up (it is then run out).
    bool interstitial() {
        paced.showInterstitial();
        const bool shown = up();
        if (shown) engine.runFor(1.1, 1.0f / 60);
        return shown;
    }
    // Plays an absence: background, the given seconds of frames, then foreground. The frame after
    // each change lets the service take note of it before the test goes on.
    void away(double seconds) {
        pal::AppStateNotifier& notifier = engine.ensureService<pal::AppStateNotifier>();
        notifier.raise(pal::AppState::Background);
        frames(1);
        engine.runFor(seconds, 1.0f / 60);
        notifier.raise(pal::AppState::Foreground);
        frames(1);
    }
};

TEST_F(PacedHouseAds, InterstitialsWaitOutTheFirstLevelsAndTheIntervalSilently) {
    // Requests count nothing: only levels finished, each level once.
    for (int i = 0; i < 2 * rules.freeLevels; ++i) EXPECT_FALSE(interstitial()) << "request " << i;
    for (int level = 0; level < rules.freeLevels; ++level) {
        // Each level is reported twice. If repeats counted, the free levels would be used up early
        // and the checks below would fail.
        paced.levelFinished(level);
        paced.levelFinished(level);
        EXPECT_FALSE(paced.isInterstitialAvailable());
        EXPECT_FALSE(interstitial()) << "after level " << level;
    }
    // Levels 0 to freeLevels - 1 were free, so this is the first one that allows an interstitial.
    paced.levelFinished(rules.freeLevels);
    EXPECT_TRUE(paced.isInterstitialAvailable());
    EXPECT_TRUE(interstitial());
    engine.runFor(rules.minInterval - 10, 1.0f / 60);
    EXPECT_FALSE(paced.isInterstitialAvailable());
    EXPECT_FALSE(interstitial());
    engine.runFor(10, 1.0f / 60);
    EXPECT_TRUE(interstitial());

    // A rewarded advertisement the player chose shows at once and starts the interval again.
    engine.runFor(rules.minInterval - 5, 1.0f / 60);
    ASSERT_TRUE(paced.isRewardedVideoAvailable());
    paced.showRewardedVideo([](bool) {});
    EXPECT_TRUE(up());
    engine.runFor(2.1, 1.0f / 60);
    // Since the last interstitial about 1.1 + (minInterval - 5) + 2.1 + 10 seconds have passed,
    // which is 8.2 more than the interval. The refusal below can therefore only come from the
    // rewarded advertisement having restarted it.
    engine.runFor(10, 1.0f / 60);
    EXPECT_FALSE(interstitial());
}

TEST_F(PacedHouseAds, AnAppOpenAdvertisementNeedsAWhileAwayAndNeverComesTwiceWithinTheInterval) {
    // Half the required absence, so the request is refused for being too short and no
    // advertisement starts the interval.
    away(rules.minAway / 2);
    paced.showAppOpen();
    EXPECT_FALSE(up()) << "a quick minimise and restore";
    away(rules.minAway + 1);
    paced.showAppOpen();
    EXPECT_TRUE(up());
    engine.runFor(1.1, 1.0f / 60);
    // This absence is long enough, so only the interval since the advertisement just shown can
    // refuse the request.
    away(rules.minAway + 1);
    paced.showAppOpen();
    EXPECT_FALSE(up()) << "within the interval";
    paced.showAppOpen();
    EXPECT_FALSE(up()) << "one return, one chance";
}

TEST_F(PacedHouseAds, AnAppOpenRequestedBeforeTheReturnIsNotedMeasuresTheSameAbsence) {
    pal::AppStateNotifier& notifier = engine.ensureService<pal::AppStateNotifier>();
    notifier.raise(pal::AppState::Background);
    frames(1);
    engine.runFor(rules.minAway + 1, 1.0f / 60);
    notifier.raise(pal::AppState::Foreground);
    // No frame runs between the notification and this request, so the service has to measure the
    // absence at the moment it is asked.
    paced.showAppOpen();  // the game's request runs before the service hears of the return
    EXPECT_TRUE(up());
    // Runs out both the advertisement and the interval, and lets the service hear of the return in
    // the meantime. That late notice must not count as a second absence.
    engine.runFor(rules.minInterval + 5, 1.0f / 60);
    paced.showAppOpen();
    EXPECT_FALSE(up()) << "that absence is spent";
}

}  // namespace
