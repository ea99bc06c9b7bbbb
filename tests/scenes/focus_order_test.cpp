// The keys' way through every panel of the game: which controls the focus
// ring walks, in which order, and where it starts.
#include <gtest/gtest.h>

#include "Scripts/StoreKeys.h"
#include "front_end_fixture.h"
#include "platform/input/input_injector.h"
#include "platform/services/house_ads.h"
#include "platform/store/prefs.h"
#include "platform/ui/focus_order.h"
#include "scenes/dive_level_fixture.h"

namespace {

using Paths = std::vector<std::string>;

struct Walk {
    Paths order;
    std::string start;
};

Walk walk(pal::Engine& engine) {
    const pal::ui::FocusPanel panel = pal::ui::focusPanel(engine);
    Walk w;
    for (pal::Object* o : panel.order) w.order.push_back(o->path());
    w.start = panel.start() ? panel.start()->path() : "none";
    return w;
}

void expectWalk(pal::Engine& engine, const char* panel, const Paths& order, const std::string& start) {
    const Walk w = walk(engine);
    EXPECT_EQ(w.order, order) << panel;
    EXPECT_EQ(w.start, start) << panel;
}

using FrontEndFocus = FrontEnd;

TEST_F(FrontEndFocus, EveryPanelOfTheMenuAndTheGallery) {
    startScene("Main Manu");
    run(3);
    const Paths bar{"Canvas/LowerBar/Settings", "Canvas/LowerBar/Rate", "Canvas/LowerBar/Like",
                    "Canvas/LowerBar/MoreGames", "Canvas/LowerBar/Exit"};
    Paths menu{"Canvas/ShareButton", "Canvas/PlayButton"};
    menu.insert(menu.end(), bar.begin(), bar.end());
    expectWalk(engine(), "main menu", menu, "Canvas/PlayButton");

    tap("Canvas/LowerBar/Settings");
    run(1.5);
    expectWalk(engine(), "settings drop-down",
               {"Canvas/ShareButton", "Canvas/SettingsIcons/Vibration", "Canvas/SettingsIcons/Sound",
                "Canvas/PlayButton", "Canvas/SettingsIcons/Music", bar[0], bar[1], bar[2], bar[3], bar[4]},
               "Canvas/PlayButton");
    tap("Canvas/LowerBar/Settings");

    tap("Canvas/LowerBar/MoreGames");
    run(1);
    Paths promo;
    for (const auto& holder : must("Canvas/CustomAdsPanel/Frame/Holders").children())
        promo.push_back(holder->path());
    promo.push_back("Canvas/CustomAdsPanel/Frame/Close");
    expectWalk(engine(), "more games", promo, "Canvas/CustomAdsPanel/Frame/Close");
    tap("Canvas/CustomAdsPanel/Frame/Close");
    run(1);

    back();
    run(1);
    expectWalk(engine(), "exit", {"Canvas/ExitPanel/Frame/Yes", "Canvas/ExitPanel/Frame/No"},
               "Canvas/ExitPanel/Frame/No");
    tap("Canvas/ExitPanel/Frame/No");
    run(1);

    tap("Canvas/PlayButton");
    run(2.5);
    ASSERT_EQ(engine().activeScene()->name(), "Gallery");
    // At the first diver there is no going back.
    expectWalk(engine(), "gallery",
               {"Canvas/Back", "Canvas/PlayerSelection/Window", "Canvas/SelectionButton",
                "Canvas/MovementButtons/Forward"},
               "Canvas/SelectionButton");

    carousel().ForwardButtonPressed();
    run(1.5);
    tap("Canvas/SelectionButton");  // no coins for the second diver
    run(1.2);
    expectWalk(engine(), "not enough coins",
               {"Canvas/PurchasePanel/Frame/WatchAd", "Canvas/PurchasePanel/Frame/WatchAdToUnlock",
                "Canvas/PurchasePanel/Frame/Close"},
               "Canvas/PurchasePanel/Frame/Close");
    tap("Canvas/PurchasePanel/Frame/Close");
    run(1);

    gallery().openPanal(gallery().ratepanal.get());
    run(0.5);
    expectWalk(engine(), "rating request", {"Canvas/RatePanel/Frame/Rate", "Canvas/RatePanel/Frame/Later"},
               "Canvas/RatePanel/Frame/Rate");
    tap("Canvas/RatePanel/Frame/Later");
    run(1);

    carousel().BackwardButtonPressed();
    run(1.5);
    tap("Canvas/SelectionButton");
    run(2);
    expectWalk(engine(), "arenas",
               {"Canvas/ArenaPanel/Arena1", "Canvas/ArenaPanel/Arena2", "Canvas/ArenaPanel/Arena3"},
               "Canvas/ArenaPanel/Arena1");
}

TEST_F(FrontEndFocus, NothingUnderAFullScreenAdvertisementTakesTheKeys) {
    startScene("Main Manu");
    run(3);
    pal::HouseAdService houseAds{
        {{"Gull Rush", pal::Color::hex(0xe0674a)}}, {1.0f, 1.0f, 2.0f}, pal::AdPacingRules::unpaced()};
    houseAds.initialize({});
    frames(1);
    houseAds.showInterstitial();
    frames(1);
    EXPECT_EQ(walk(engine()).order, Paths{}) << "the advertisement covers every control";
    for (pal::Key k : {pal::Key::Enter, pal::Key::Back, pal::Key::Space}) {
        pal::InputInjector::keyDown(k);
        pal::InputInjector::keyUp(k);
        frames(2);
    }
    run(2.5);
    EXPECT_EQ(engine().activeScene()->name(), "Main Manu") << "PLAY under the advertisement was not pressed";
    EXPECT_FALSE(shown("Canvas/ExitPanel")) << "the back key belonged to the advertisement";
    ASSERT_FALSE(houseAds.canvas()->overlayShown()) << "it ran out";
    pal::InputInjector::keyDown(pal::Key::Enter);
    pal::InputInjector::keyUp(pal::Key::Enter);
    run(2.5);
    EXPECT_EQ(engine().activeScene()->name(), "Gallery");
}

using ArenaFocus = DiveLevelTest;

TEST_F(ArenaFocus, EveryPanelOfALevel) {
    useTable("f", 0, "C");
    startLevel(0);
    pal::Prefs::SetInt(keys::Tutorial, 0);
    run(1.5);
    expectWalk(engine(), "targets",
               {"Canvas/TargetPanel/Frame/PlayButton", "Canvas/TargetPanel/Frame/MenuButton"},
               "Canvas/TargetPanel/Frame/PlayButton");
    tap(kPlay);
    run(1.5);
    expectWalk(engine(), "tutorial",
               {"Canvas/TutorialPanel/Frame/DontShow", "Canvas/TutorialPanel/Frame/GotIt"},
               "Canvas/TutorialPanel/Frame/GotIt");
    tap("Canvas/TutorialPanel/Frame/GotIt");
    run(1.5);
    expectWalk(engine(), "in play: the controls are the finger's", {}, "none");

    back();
    run(1);
    expectWalk(engine(), "exit",
               {"Canvas/ExitPanel/Frame/Yes", "Canvas/ExitPanel/Frame/No", "Canvas/ExitPanel/Frame/Menu"},
               "Canvas/ExitPanel/Frame/No");
    tap("Canvas/ExitPanel/Frame/No");
    run(1);

    diveRolling(kFeetFirstFrames);
    ASSERT_TRUE(runUntil([&] { return !walk(engine()).order.empty(); }, 3));
    EXPECT_EQ(walk(engine()).start, "none") << "the result before NEXT has popped in";
    run(6);
    expectWalk(engine(), "result",
               {"Canvas/ResultPanel/Frame/WatchButton", "Canvas/ResultPanel/Frame/ShareButton",
                "Canvas/ResultPanel/Frame/Home", kNext},
               kNext);
    tap("Canvas/ResultPanel/Frame/WatchButton");
    frames(2);
    expectWalk(engine(), "replay", {"Canvas/ReplayOverlay/Strip/ShareClip"}, "Canvas/ReplayOverlay/Strip/ShareClip");
}

TEST_F(ArenaFocus, AFinalFailureStartsOnReplay) {
    useTable("f", 0, "C");
    startWithDiveType("Legs");
    pal::Prefs::SetInt(keys::SecondChance, 1);  // the second try of this dive
    engine().loadScene("Gameplay1");
    frames(1);
    ASSERT_TRUE(runUntil([&] { return gm().isUserPlaying; }, 2));
    diveRolling(kHeadFirstFrames);  // a miss
    run(6);
    ASSERT_TRUE(shown(kReplay));
    expectWalk(engine(), "final failure",
               {"Canvas/ResultPanel/Frame/WatchButton", "Canvas/ResultPanel/Frame/ShareButton", kReplay}, kReplay);
}

TEST_F(ArenaFocus, TheSecondChanceNoticeOffersItsReplay) {
    useTable("f", 1, "C");
    startLevel(0);
    play();
    diveRolling(kFeetFirstFrames);  // no flip: a miss
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/SecondChancePanel"); }, 3));
    run(1);
    expectWalk(engine(), "second chance", {"Canvas/SecondChancePanel/Frame/WatchButton"},
               "Canvas/SecondChancePanel/Frame/WatchButton");
}

}  // namespace
