// The ad glue: the service starts once per run, the banner goes up once after
// it is ready, and every return to the foreground asks for exactly one
// app-open advertisement on the main thread, even when the app-state event
// comes from another thread.
#include <gtest/gtest.h>

#include <thread>

#include "scenes/front_end_fixture.h"

namespace {

class AdGlue : public FrontEnd {
protected:
    void SetUp() override {
        FrontEnd::SetUp();
        ads.autoInitialize = false;  // the test says when the network is ready
    }
};

TEST_F(AdGlue, TheBannerIsRequestedOnceAndOnlyAfterInitialisation) {
    startScene("Main Manu");
    frames(30);
    EXPECT_EQ(ads.calls, std::vector<std::string>{"initialize"});
    ads.completeInitialize();
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"initialize", "showBanner Bottom Adaptive"}));

    engine().loadSceneNow("Gallery");
    frames(5);
    engine().loadSceneNow("Main Manu");
    frames(5);
    EXPECT_EQ(ads.count("initialize"), 1u);
    EXPECT_EQ(ads.count("showBanner Bottom Adaptive"), 1u);
    EXPECT_EQ(ads.count("hideBanner"), 0u);
}

TEST_F(AdGlue, EachReturnToTheForegroundFromAnotherThreadAsksForOneAppOpen) {
    startScene("Main Manu");
    pal::AppStateNotifier& notifier = pal::services::appState();
    // Before the network is ready as well: what it does then is its own affair.
    std::thread network([&notifier] {
        for (int i = 0; i < 3; ++i) {
            notifier.raise(pal::AppState::Background);
            notifier.raise(pal::AppState::Foreground);
        }
        notifier.raise(pal::AppState::Background);
    });
    network.join();
    EXPECT_EQ(ads.count("showAppOpen"), 0u);  // nothing happens off the main thread
    frames(1);
    EXPECT_EQ(ads.count("showAppOpen"), 3u);
    frames(10);
    EXPECT_EQ(ads.count("showAppOpen"), 3u);

    // Once per run: a second visit to the menu adds no second listener.
    engine().loadSceneNow("Gallery");
    engine().loadSceneNow("Main Manu");
    frames(1);
    std::thread([&notifier] { notifier.raise(pal::AppState::Foreground); }).join();
    frames(1);
    EXPECT_EQ(ads.count("showAppOpen"), 4u);
}

}  // namespace
