// The keys' way through every panel of the game: which controls the focus
// ring walks, in which order, and where it starts.
#include <gtest/gtest.h>

#include "shared/StoreKeys.h"
#include "front_end_fixture.h"
#include "platform/input/input_injector.h"
#include "platform/services/house_ads.h"
#include "platform/store/prefs.h"
#include "platform/ui/focus_direction.h"
#include "platform/ui/focus_order.h"
#include "platform/ui/ui_system.h"
#include "scenes/dive_level_fixture.h"

namespace {

using Paths = std::vector<std::string>;

// What the tests compare: control paths in the order the focus ring takes them, and the path the
// ring starts on, or "none" when the panel names no start.
struct Walk {
    Paths order;
    std::string start;
};

// Asks for the panel afresh on each call, so the answer belongs to the frame just run: let an
// opening panel settle first. Paths are kept as strings, not object pointers, so they stay valid
// after a scene change and a failed comparison prints readable names.
Walk walk(pal::Engine& engine) {
    const pal::ui::FocusPanel panel = pal::ui::focusPanel(engine);
    Walk w;
    for (pal::Object* o : panel.order) w.order.push_back(o->path());
    w.start = panel.start() ? panel.start()->path() : "none";
    return w;
}

// Where each arrow takes the focus from one control: its name, then the names
// of the controls Up, Down, Left and Right go to; "-" where the focus stays.
using Moves = std::vector<std::string>;

// Gives one row per control, in the panel's own order. It works from the boxes alone and moves no
// focus, so it shows where an arrow would lead by position, even where the focused control takes
// that key for itself. Rows hold bare names, so two controls of the same name in one panel would
// look alike.
std::vector<Moves> moves(pal::Engine& engine) {
    const pal::ui::FocusPanel panel = pal::ui::focusPanel(engine);
    std::vector<Moves> out;
    for (size_t i = 0; i < panel.order.size(); ++i) {
        Moves m{panel.order[i]->name()};
        // The order of these four steps fixes the columns of every expected table: up, down, left,
        // right, with y growing upwards. The main menu's row "PlayButton", "ShareButton", "Like",
        // "Rate", "MoreGames" therefore reads: up to ShareButton, down to Like, left to Rate,
        // right to MoreGames.
        for (glm::ivec2 way : {glm::ivec2(0, 1), glm::ivec2(0, -1), glm::ivec2(-1, 0), glm::ivec2(1, 0)}) {
            const auto to = pal::ui::nearestInDirection(panel.boxes, i, way);
            // The result is an index into the same order as the boxes. It is tested for presence
            // before it is read, so a move to control 0, such as PlayButton up to ShareButton, is
            // not mistaken for no move.
            m.push_back(to ? panel.order[*to]->name() : "-");
        }
        out.push_back(m);
    }
    return out;
}

// Checks whichever panel has the focus now; the name given is just a label for the failure message
// and opens nothing. The checks are not fatal, so a wrong order still lets the start and the
// arrows be reported.
void expectWalk(pal::Engine& engine, const char* panel, const Paths& order, const std::string& start,
                const std::vector<Moves>& arrows) {
    const Walk w = walk(engine);
    EXPECT_EQ(w.order, order) << panel;
    EXPECT_EQ(w.start, start) << panel;
    EXPECT_EQ(moves(engine), arrows) << panel;
}

using FrontEndFocus = FrontEnd;

// The key goes down and up before a frame runs, so the two frames that follow see a whole press.
// Whatever the press sets moving needs a further wait from the caller.
void keyPress(pal::Engine& engine, pal::Key k) {
    pal::InputInjector::keyDown(k);
    pal::InputInjector::keyUp(k);
    for (int i = 0; i < 2; ++i) engine.frame(1.0f / 60);
}

// The control that holds the focus now, as opposed to the start that walk reports, which is where
// the ring would begin.
std::string focused(pal::Engine& engine) {
    const pal::Object* f = engine.findService<pal::UiSystem>()->focus().focused();
    return f ? f->path() : "none";
}

// One continuous visit: each step starts from the state the step before left, so every panel is
// closed again before the next is opened, and the waits let it finish moving before its boxes are
// measured.
TEST_F(FrontEndFocus, EveryPanelOfTheMenuAndTheGallery) {
    startScene("Main Manu");
    run(3);
    const Paths bar{"Canvas/LowerBar/Settings", "Canvas/LowerBar/Rate", "Canvas/LowerBar/Like",
                    "Canvas/LowerBar/MoreGames", "Canvas/LowerBar/Exit"};
    // Share and Play come first, then the five of the lower bar, which makes seven paths for the
    // seven rows of arrows below.
    Paths menu{"Canvas/ShareButton", "Canvas/PlayButton"};
    menu.insert(menu.end(), bar.begin(), bar.end());
    expectWalk(engine(), "main menu", menu, "Canvas/PlayButton",
               {
                {"ShareButton", "-", "PlayButton", "Settings", "PlayButton"},
                {"PlayButton", "ShareButton", "Like", "Rate", "MoreGames"},
                {"Settings", "PlayButton", "-", "-", "Rate"},
                {"Rate", "PlayButton", "-", "Settings", "Like"},
                {"Like", "PlayButton", "-", "Rate", "MoreGames"},
                {"MoreGames", "PlayButton", "-", "Like", "Exit"},
                {"Exit", "PlayButton", "-", "MoreGames", "-"},
               });

    tap("Canvas/LowerBar/Settings");
    run(1.5);
    // The drop-down joins the menu's walk instead of replacing it: four icons and the seven
    // controls from before make eleven. PlayButton falls between Sound and Music, stays the start,
    // and its left now leads to Sound instead of Rate.
    expectWalk(engine(), "settings drop-down",
               {"Canvas/ShareButton", "Canvas/SettingsIcons/Language", "Canvas/SettingsIcons/Vibration",
                "Canvas/SettingsIcons/Sound", "Canvas/PlayButton", "Canvas/SettingsIcons/Music", bar[0], bar[1], bar[2],
                bar[3], bar[4]},
               "Canvas/PlayButton",
               {
                {"ShareButton", "-", "Vibration", "Vibration", "Language"},
                {"Language", "-", "PlayButton", "ShareButton", "-"},
                {"Vibration", "ShareButton", "Sound", "-", "PlayButton"},
                {"Sound", "Vibration", "Music", "-", "PlayButton"},
                {"PlayButton", "Language", "Like", "Sound", "MoreGames"},
                {"Music", "Sound", "Settings", "-", "PlayButton"},
                {"Settings", "Music", "-", "-", "Rate"},
                {"Rate", "PlayButton", "-", "Settings", "Like"},
                {"Like", "PlayButton", "-", "Rate", "MoreGames"},
                {"MoreGames", "PlayButton", "-", "Like", "Exit"},
                {"Exit", "PlayButton", "-", "MoreGames", "-"},
               });
    tap("Canvas/LowerBar/Settings");

    tap("Canvas/LowerBar/MoreGames");
    run(1);
    // The holders' paths are read from the scene, but the arrow table still fixes their number and
    // layout: six, named 0 to 5, in two rows of three, so 0 goes right to 1 and down to 3.
    Paths promo;
    for (const auto& holder : must("Canvas/CustomAdsPanel/Frame/Holders").children())
        promo.push_back(holder->path());
    promo.push_back("Canvas/CustomAdsPanel/Frame/Close");
    expectWalk(engine(), "more games", promo, "Canvas/CustomAdsPanel/Frame/Close",
               {
                {"0", "-", "3", "-", "1"},
                {"1", "-", "4", "0", "2"},
                {"2", "-", "5", "1", "-"},
                {"3", "0", "Close", "-", "4"},
                {"4", "1", "Close", "3", "5"},
                {"5", "2", "Close", "4", "-"},
                {"Close", "4", "-", "3", "5"},
               });
    tap("Canvas/CustomAdsPanel/Frame/Close");
    run(1);

    back();
    run(1);
    // The start is No although Yes comes first in the order, so an Enter pressed as the panel
    // opens does not answer Yes.
    expectWalk(engine(), "exit", {"Canvas/ExitPanel/Frame/Yes", "Canvas/ExitPanel/Frame/No"},
               "Canvas/ExitPanel/Frame/No",
               {
                {"Yes", "-", "-", "-", "No"},
                {"No", "-", "-", "Yes", "-"},
               });
    tap("Canvas/ExitPanel/Frame/No");
    run(1);

    tap("Canvas/PlayButton");
    run(2.5);
    // Fatal, because the steps after it use the gallery's carousel and panels.
    ASSERT_EQ(engine().activeScene()->name(), "Gallery");
    // At the first diver there is no going back.
    expectWalk(engine(), "gallery",
               {"Canvas/Back", "Canvas/PlayerSelection/Window", "Canvas/SelectionButton",
                "Canvas/MovementButtons/Forward"},
               "Canvas/SelectionButton",
               {
                {"Back", "-", "Window", "-", "Window"},
                {"Window", "Back", "SelectionButton", "Back", "Forward"},
                {"SelectionButton", "Window", "-", "Back", "Forward"},
                {"Forward", "Window", "-", "SelectionButton", "-"},
               });

    // Turned by a direct call, with time to finish before the tap, since SelectionButton acts on
    // the diver then in front.
    carousel().ForwardButtonPressed();
    run(1.5);
    tap("Canvas/SelectionButton");  // no coins for the second diver
    run(1.2);
    expectWalk(engine(), "not enough coins",
               {"Canvas/PurchasePanel/Frame/WatchAd", "Canvas/PurchasePanel/Frame/WatchAdToUnlock",
                "Canvas/PurchasePanel/Frame/Close"},
               "Canvas/PurchasePanel/Frame/Close",
               {
                {"WatchAd", "-", "WatchAdToUnlock", "-", "-"},
                {"WatchAdToUnlock", "WatchAd", "Close", "-", "-"},
                {"Close", "WatchAdToUnlock", "-", "-", "-"},
               });
    tap("Canvas/PurchasePanel/Frame/Close");
    run(1);

    // Opened by a direct call, as no input in this visit brings it up.
    gallery().openPanal(gallery().ratepanal.get());
    run(0.5);
    expectWalk(engine(), "rating request", {"Canvas/RatePanel/Frame/Rate", "Canvas/RatePanel/Frame/Later"},
               "Canvas/RatePanel/Frame/Rate",
               {
                {"Rate", "-", "-", "-", "Later"},
                {"Later", "-", "-", "Rate", "-"},
               });
    tap("Canvas/RatePanel/Frame/Later");
    run(1);

    // Back to the first diver, for whom the same button leads on to the arenas; on the second it
    // would open the purchase panel again.
    carousel().BackwardButtonPressed();
    run(1.5);
    tap("Canvas/SelectionButton");
    run(2);
    expectWalk(engine(), "arenas",
               {"Canvas/ArenaPanel/Arena1", "Canvas/ArenaPanel/Arena2", "Canvas/ArenaPanel/Arena3"},
               "Canvas/ArenaPanel/Arena1",
               {
                {"Arena1", "-", "Arena2", "-", "-"},
                {"Arena2", "Arena1", "Arena3", "-", "-"},
                {"Arena3", "Arena2", "-", "-", "-"},
               });
}

// Sends real keys and reads the focus they leave, so it also covers what the arrow tables cannot:
// a control that uses an arrow itself.
TEST_F(FrontEndFocus, UpAndDownInTheGalleryKeepToTheColumnOnEveryDiver) {
    startScene("Gallery");
    run(1.5);
    const std::string window = "Canvas/PlayerSelection/Window", button = "Canvas/SelectionButton";
    // Nothing has been focused by hand: the first arrow counts from the panel's start,
    // SelectionButton.
    keyPress(engine(), pal::Key::Up);
    EXPECT_EQ(focused(engine()), window) << "from SELECT, up to the carousel";
    keyPress(engine(), pal::Key::Down);
    EXPECT_EQ(focused(engine()), button) << "on the first diver";
    keyPress(engine(), pal::Key::Up);
    // By position, Right from Window leads to Forward, as the gallery's table shows. Here the
    // carousel takes the key and turns, so the focus must not move.
    keyPress(engine(), pal::Key::Right);  // the carousel turns to the second diver, whose "<" is shown
    run(1.5);
    ASSERT_EQ(carousel().currentCharacter, 1);
    EXPECT_EQ(focused(engine()), window) << "the carousel keeps the focus as it turns";
    keyPress(engine(), pal::Key::Down);
    EXPECT_EQ(focused(engine()), button) << "on the second diver, not the \"<\" beside it";
    keyPress(engine(), pal::Key::Up);
    EXPECT_EQ(focused(engine()), window) << "up from the price";
    keyPress(engine(), pal::Key::Enter);
    // As long as the turn above was given, so a turn wrongly set off by Enter would show in the
    // check.
    run(1.5);
    EXPECT_EQ(carousel().currentCharacter, 1) << "Enter on the carousel turns nothing";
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
    // Without the advertisement, Enter would press PlayButton, the menu's start, and Back would
    // open the exit panel.
    for (pal::Key k : {pal::Key::Enter, pal::Key::Back, pal::Key::Space}) {
        pal::InputInjector::keyDown(k);
        pal::InputInjector::keyUp(k);
        frames(2);
    }
    // The wait serves two ends. It is as long as PlayButton is given to reach the gallery in the
    // menu test, so a press that slipped through would have changed the scene by now, and it lets
    // the advertisement run out.
    run(2.5);
    EXPECT_EQ(engine().activeScene()->name(), "Main Manu") << "PLAY under the advertisement was not pressed";
    EXPECT_FALSE(shown("Canvas/ExitPanel")) << "the back key belonged to the advertisement";
    ASSERT_FALSE(houseAds.canvas()->overlayShown()) << "it ran out";
    // The counterpart of the check above: the same key now does reach PlayButton, so the earlier
    // silence came from the advertisement and not from a key that does nothing.
    pal::InputInjector::keyDown(pal::Key::Enter);
    pal::InputInjector::keyUp(pal::Key::Enter);
    run(2.5);
    EXPECT_EQ(engine().activeScene()->name(), "Gallery");
}

using ArenaFocus = DiveLevelTest;

TEST_F(ArenaFocus, EveryPanelOfALevel) {
    // No flips and control "C" let the plain feet-first dive further down clear the level, which
    // the result panel needs in order to show NEXT.
    useTable("f", 0, "C");
    startLevel(0);
    // Written after the level has started and before PlayButton is tapped, so that the tap leads
    // to the tutorial.
    pal::Prefs::SetInt(keys::Tutorial, 0);
    run(1.5);
    expectWalk(engine(), "targets",
               {"Canvas/TargetPanel/Frame/PlayButton", "Canvas/TargetPanel/Frame/MenuButton"},
               "Canvas/TargetPanel/Frame/PlayButton",
               {
                {"PlayButton", "-", "MenuButton", "-", "-"},
                {"MenuButton", "PlayButton", "-", "-", "-"},
               });
    tap(kPlay);
    run(1.5);
    expectWalk(engine(), "tutorial",
               {"Canvas/TutorialPanel/Frame/DontShow", "Canvas/TutorialPanel/Frame/GotIt"},
               "Canvas/TutorialPanel/Frame/GotIt",
               {
                {"DontShow", "-", "GotIt", "-", "GotIt"},
                {"GotIt", "DontShow", "-", "DontShow", "-"},
               });
    tap("Canvas/TutorialPanel/Frame/GotIt");
    run(1.5);
    expectWalk(engine(), "in play: the controls are the finger's", {}, "none", {});

    back();
    run(1);
    expectWalk(engine(), "exit",
               {"Canvas/ExitPanel/Frame/Yes", "Canvas/ExitPanel/Frame/No", "Canvas/ExitPanel/Frame/Menu"},
               "Canvas/ExitPanel/Frame/No",
               {
                {"Yes", "-", "Menu", "-", "No"},
                {"No", "-", "Menu", "Yes", "-"},
                {"Menu", "Yes", "-", "Yes", "No"},
               });
    // The dive below needs play to go on, so the exit panel is left by No and not by Menu or Yes.
    tap("Canvas/ExitPanel/Frame/No");
    run(1);

    diveRolling(kFeetFirstFrames);
    // Stops at the first frame on which the result offers a control. NEXT is not there yet, so
    // there is an order but no start.
    ASSERT_TRUE(runUntil([&] { return !walk(engine()).order.empty(); }, 3));
    EXPECT_EQ(walk(engine()).start, "none") << "the result before NEXT has popped in";
    run(6);
    // With NEXT in place the start moves to it. The arrows need not mirror each other: Next goes
    // right to ShareButton, while ShareButton goes down to Next.
    expectWalk(engine(), "result",
               {"Canvas/ResultPanel/Frame/WatchButton", "Canvas/ResultPanel/Frame/ShareButton",
                "Canvas/ResultPanel/Frame/Home", kNext},
               kNext,
               {
                {"WatchButton", "-", "Home", "-", "ShareButton"},
                {"ShareButton", "-", "Next", "WatchButton", "-"},
                {"Home", "WatchButton", "-", "WatchButton", "Next"},
                {"Next", "ShareButton", "-", "Home", "ShareButton"},
               });
    tap("Canvas/ResultPanel/Frame/WatchButton");
    frames(2);
    // The overlay takes the keys from the result beneath it, leaving a single control and no arrow
    // that moves.
    expectWalk(engine(), "replay", {"Canvas/ReplayOverlay/Strip/ShareClip"}, "Canvas/ReplayOverlay/Strip/ShareClip",
               {
                {"ShareClip", "-", "-", "-", "-"},
               });
}

TEST_F(ArenaFocus, AFinalFailureStartsOnReplay) {
    useTable("f", 0, "C");
    startWithDiveType("Legs");
    // The key is stored before the scene is loaded again, so the level comes up as a second try.
    // Play then begins without a tap on PlayButton, hence the wait for isUserPlaying.
    pal::Prefs::SetInt(keys::SecondChance, 1);  // the second try of this dive
    engine().loadScene("Gameplay1");
    frames(1);
    ASSERT_TRUE(runUntil([&] { return gm().isUserPlaying; }, 2));
    // The target is "Legs", so head first misses, and with the second chance already used the
    // result is final: Replay stands where a cleared level has Home and NEXT.
    diveRolling(kHeadFirstFrames);  // a miss
    run(6);
    ASSERT_TRUE(shown(kReplay));
    expectWalk(engine(), "final failure",
               {"Canvas/ResultPanel/Frame/WatchButton", "Canvas/ResultPanel/Frame/ShareButton", kReplay}, kReplay,
               {
                {"WatchButton", "-", "Replay", "-", "ShareButton"},
                {"ShareButton", "-", "Replay", "WatchButton", "-"},
                {"Replay", "WatchButton", "-", "WatchButton", "ShareButton"},
               });
}

TEST_F(ArenaFocus, TheSecondChanceNoticeOffersItsReplay) {
    useTable("f", 1, "C");
    startLevel(0);
    play();
    diveRolling(kFeetFirstFrames);  // no flip: a miss
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/SecondChancePanel"); }, 3));
    // Long enough for the notice to settle, but not to be stretched freely: after a first miss the
    // game switches scene by itself, and the notice goes with it.
    run(1);
    expectWalk(engine(), "second chance", {"Canvas/SecondChancePanel/Frame/WatchButton"},
               "Canvas/SecondChancePanel/Frame/WatchButton",
               {
                {"WatchButton", "-", "-", "-", "-"},
               });
}

}  // namespace
