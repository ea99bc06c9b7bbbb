// Whole dives in an arena, played through the real input path, checked by
// what the player sees and what is stored.
#include <algorithm>
#include <limits>
#include <optional>
#include <set>
#include <vector>

#include "Scripts/GlobalValues.h"
#include "shared/StoreKeys.h"
#include "platform/app/haptics.h"
#include "platform/physics/collider.h"
#include "platform/store/prefs.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "scenes/arena/arena_geometry.h"
#include "scenes/dive_level_fixture.h"

namespace {
// The two line prefixes end in a slash: a test appends DiveLine, ControlLine or FlipsLine, and
// markOf adds "/Mark" to that.
constexpr const char* kResultLines = "Canvas/ResultPanel/Frame/Lines/";
constexpr const char* kStatusLines = "Canvas/StatusPanel/StatusSlide/";
constexpr const char* kCoinText = "Canvas/HUD/CoinBadge/CoinText";
constexpr const char* kToast = "Canvas/Toast/Message";
// Rolling frames for about one full turn: feet first again, with one flip.
constexpr int kOneTurnFrames = 43;
}  // namespace

TEST_F(DiveLevelTest, AClearedFirstTryPaysThirtyCoinsWithTheirFlightStarsAndButtons) {
    // One flip is asked for and the dive below makes one full turn, so the dive type, the control
    // and the flips are all met on the first try.
    useTable("f", 1, "C");
    startWithDiveType("Legs", 4);
    play();
    diveRolling(kOneTurnFrames);

    EXPECT_EQ(storedInt(keys::SecondChance), 0);
    EXPECT_FALSE(shown("Canvas/SecondChancePanel"));
    // The marks are read straight after the judging, while the status list is still open; at the
    // end of the test that list must be closed.
    for (const char* line : {"DiveLine", "ControlLine", "FlipsLine"})
        EXPECT_EQ(markOf(std::string(kStatusLines) + line), "arena/tick") << line;
    for (const char* key : {keys::DiveTypeComplete, keys::ControlComplete, keys::FlipComplete})
        EXPECT_EQ(storedInt(key), 1) << key;
    for (const char* line : {"DiveLine", "ControlLine", "FlipsLine"})
        EXPECT_EQ(markOf(std::string(kResultLines) + line), "arena/tick") << line;
    EXPECT_EQ(text(std::string(kResultLines) + "DiveLine"), "Dive: Legs");
    EXPECT_EQ(text("Canvas/ResultPanel/Frame/Footer/Caption"), "Level 5");
    EXPECT_EQ(text(kToast), "You Won 30 Coins.");

    // Watch the reward play out.
    std::vector<int> balances{storedInt(keys::Coins)};
    // Coins are told apart by object, so one that stays in flight over many frames is counted
    // once.
    std::vector<pal::ObjectRef> coinsSeen;
    // Six seconds at 60 fps, sampled after every single frame: a coarser sampling could merge two
    // payments into one and break the comparison with the expected list.
    for (int f = 0; f < 6 * 60; ++f) {
        frames(1);
        if (storedInt(keys::Coins) != balances.back()) balances.push_back(storedInt(keys::Coins));
        for (const auto& child : must("Canvas/CoinPanel").children()) {
            bool known = false;
            for (const pal::ObjectRef& seen : coinsSeen) known = known || seen.get() == child.get();
            if (!known) coinsSeen.emplace_back(child.get());
        }
    }
    std::vector<int> countUp;
    // The expected list is 0, 2, 4 up to 30, sixteen balances. A skipped step, a single coin or a
    // payment past 30 makes the lists differ.
    for (int c = 0; c <= 30; c += 2) countUp.push_back(c);
    EXPECT_EQ(balances, countUp) << "stored two coins at a time";
    EXPECT_EQ(text(kCoinText), "30");
    EXPECT_EQ(coinsSeen.size(), 10u);
    EXPECT_EQ(must("Canvas/CoinPanel").childCount(), 0u) << "every coin is gone after its flight";

    EXPECT_FLOAT_EQ(must("Canvas/ResultPanel").localScale().x, 1);
    EXPECT_TRUE(shown("Canvas/ResultPanel/Frame/Footer/Stars"));
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(must("Canvas/ResultPanel/Frame/Footer/Stars/Star" + std::to_string(k))
                            .getComponent<pal::Image>()
                            ->fillAmount,
                        1);
    EXPECT_FLOAT_EQ(must(kNext).localScale().x, 1);
    EXPECT_FLOAT_EQ(must("Canvas/ResultPanel/Frame/Home").localScale().x, 1);
    EXPECT_FALSE(shown(kReplay));
    EXPECT_FALSE(shown("Canvas/StatusPanel")) << "closed half a second after the judging";
}

TEST_F(DiveLevelTest, TheCountUpStopsAtTheLargestBalanceAndTheDisplayShowsTheStoredOne) {
    constexpr int kMax = std::numeric_limits<int>::max();
    useTable("f", 1, "C");
    // Three below the maximum, so steps of two do not fit evenly: one step reaches kMax - 1, and
    // the next must stop at kMax instead of adding its full two.
    pal::Prefs::SetInt(keys::Coins, kMax - 3);
    startWithDiveType("Legs", 4);
    play();
    diveRolling(kOneTurnFrames);
    int lowest = kMax;
    bool negativeShown = false;
    for (int f = 0; f < 6 * 60; ++f) {
        frames(1);
        // The minimum over all frames catches a wrap to a negative balance even if a later frame
        // were to hide it again.
        lowest = std::min(lowest, storedInt(keys::Coins));
        // The text on the badge is checked apart from the stored number, since a display that
        // counts by itself could overflow while the store stays right.
        negativeShown = negativeShown || text(kCoinText).starts_with("-");
    }
    EXPECT_EQ(lowest, kMax - 3) << "never wrapped round";
    EXPECT_FALSE(negativeShown);
    EXPECT_EQ(storedInt(keys::Coins), kMax);
    EXPECT_EQ(text(kCoinText), std::to_string(kMax));
}

TEST_F(DiveLevelTest, AFirstTryMissGrantsASecondChanceFromTheHigherCliffThatPaysTwenty) {
    useTable("f", 1, "C");
    startWithDiveType("Head", 7);
    play();
    diveRolling(kOneTurnFrames);  // feet first with one flip: only the dive type is missed

    EXPECT_EQ(markOf(std::string(kResultLines) + "DiveLine"), "arena/cross");
    EXPECT_EQ(markOf(std::string(kResultLines) + "ControlLine"), "arena/tick");
    EXPECT_EQ(markOf(std::string(kResultLines) + "FlipsLine"), "arena/tick");
    EXPECT_EQ(storedInt(keys::SecondChance), 1);
    EXPECT_TRUE(shown("Canvas/SecondChancePanel"));
    EXPECT_EQ(must("Canvas/ResultPanel").localScale().x, 0) << "no result panel before the second chance";
    EXPECT_EQ(storedInt(keys::Coins), 0);

    // Game time, not real time. The tolerance of 0.05 seconds below is three frames at 60 fps,
    // which leaves room for the frames on which the judging and the switch are noticed.
    const double missedAt = engine().time().time;
    const int switches = engine().sceneSwitchCount();
    ASSERT_TRUE(runUntil([&] { return engine().sceneSwitchCount() > switches; }, 4));
    EXPECT_NEAR(engine().time().time - missedAt, 2.5, 0.05);
    // The switch counter rises before the new scene has run; one frame lets it start, so that its
    // objects can be checked.
    frames(1);

    // The second try: the higher cliff, the same targets, the met ones ticked, no target panel.
    EXPECT_FALSE(shown("Cliffs/Cliff0"));
    EXPECT_TRUE(shown("Cliffs/Cliff1"));
    EXPECT_EQ(gm().mainPlayer->position(), must("PlayerPosOnCliff/Stand1").position());
    EXPECT_EQ(must("Canvas/TargetPanel").localScale().x, 0);
    EXPECT_TRUE(gm().isUserPlaying);
    // An ordinary reload draws a new dive type. This one must keep the type of the first try, or
    // the ticks carried over would belong to other targets.
    EXPECT_EQ(storedString(keys::DiveType), "Head");
    EXPECT_EQ(text(std::string(kStatusLines) + "DiveLine"), "Dive: Head");
    // The missed target is open again, so its mark is empty here and no longer a cross.
    EXPECT_EQ(markOf(std::string(kStatusLines) + "DiveLine"), "arena/empty");
    EXPECT_EQ(markOf(std::string(kStatusLines) + "ControlLine"), "arena/tick");
    EXPECT_EQ(markOf(std::string(kStatusLines) + "FlipsLine"), "arena/tick");

    // No play() before this dive: the target panel stays at scale 0 on a second try and play()
    // would wait for it in vain. Half a turn makes no flip, although the table asks for one; the
    // flip met on the first try still counts, so the level is cleared.
    diveRolling(kHeadFirstFrames);
    EXPECT_TRUE(shown("Canvas/CoinPanel"));
    EXPECT_EQ(text(kToast), "You Won 20 Coins.");
    // Its result names the targets of the first try.
    EXPECT_EQ(text(std::string(kResultLines) + "DiveLine"), "Dive: Head");
    EXPECT_EQ(text(std::string(kResultLines) + "ControlLine"), "Control: C");
    EXPECT_EQ(text(std::string(kResultLines) + "FlipsLine"), "Flips: 1");
    // The coins are paid in steps, so the balance is read only once the count-up has had time to
    // end.
    run(4);
    EXPECT_EQ(storedInt(keys::Coins), 20);
}

TEST_F(DiveLevelTest, AMissOnTheSecondChanceIsFinalAndOnlyReplays) {
    useTable("f", 1, "C");
    startWithDiveType("Head", 2);
    play();
    diveRolling(kOneTurnFrames);
    const int switches = engine().sceneSwitchCount();
    ASSERT_TRUE(runUntil([&] { return engine().sceneSwitchCount() > switches; }, 4));
    frames(1);

    // Feet first again while "Head" is asked for, so the dive type is missed on both tries.
    diveRolling(kFeetFirstFrames);
    EXPECT_EQ(text("Canvas/ResultPanel/Frame/Title"), "Failed!");
    EXPECT_FALSE(shown("Canvas/StatusPanel"));
    EXPECT_FALSE(shown("Canvas/SecondChancePanel"));
    run(1.6);
    EXPECT_FLOAT_EQ(must("Canvas/ResultPanel").localScale().x, 1);
    EXPECT_TRUE(shown(kReplay));
    EXPECT_FALSE(shown(kNext));
    EXPECT_FALSE(shown("Canvas/CoinPanel"));

    tap(kReplay);
    frames(1);
    EXPECT_EQ(storedInt(keys::Level), 2) << "a replay does not advance";
    // Compares the whole list: two misses and the replay together leave exactly one event.
    EXPECT_EQ(stats.events, std::vector<std::string>{event(":FailedAtLevel:", 2)});
    // The default of -1 tells a stored zero from a key that is absent: the replay has to leave
    // real zeros behind.
    for (const char* key : {keys::SecondChance, keys::DiveTypeComplete, keys::ControlComplete, keys::FlipComplete})
        EXPECT_EQ(storedInt(key, -1), 0) << key;
    EXPECT_TRUE(shown("Cliffs/Cliff0")) << "the replay is a first try";
    // A first try waits for the play control, whereas a second try would already be running after
    // this one frame.
    EXPECT_FALSE(gm().isUserPlaying);
}

TEST_F(DiveLevelTest, TheNextFaceAdvancesTheLevelAfterSendingBothEvents) {
    useTable("r", 0, "C");
    startWithDiveType("Legs", 4);
    play();
    diveRolling(kFeetFirstFrames);
    ASSERT_TRUE(runUntil([&] { return must(kNext).localScale().x >= 1; }, 6));

    tap(kNext);
    frames(1);
    EXPECT_EQ(storedInt(keys::Level), 5);
    // The list fixes the order as well as the content. Both names carry level 4, the level just
    // played, although the stored level is already 5 by now.
    EXPECT_EQ(stats.events, (std::vector<std::string>{event(":FailedAtLevel:", 4), event(":LevelCompleted:", 4)}));
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(text("Canvas/HUD/LevelBadge/LevelNumber"), "6") << "the header shows the next record's ID";
    // A lower bound, because startWithDiveType may have reloaded the scene several times before
    // the wanted type was drawn.
    EXPECT_GE(stats.initializations, 2) << "every level start initialises the statistics";
}

TEST_F(DiveLevelTest, ReplayOrNextWithNothingSelectedGoesByTheFaceOnShow) {
    useTable("f", 0, "C");
    startWithDiveType("Legs", 4);
    play();
    diveRolling(kFeetFirstFrames);
    run(5);
    // Without a selected object the call cannot tell which button was meant, so the visible face
    // has to decide.
    pal::EventSystem::setSelectedGameObject(nullptr);
    gm().ReplayOrNext();  // as a keyboard press or an automation call would
    frames(1);
    EXPECT_EQ(storedInt(keys::Level), 5);

    // A final failure shows the replay face: the same call replays.
    pal::Prefs::SetInt(keys::SecondChance, 1);
    // With the stored second chance at 1 the scene opens as a second try, so the test waits for
    // isUserPlaying and does not call play().
    engine().loadScene("Gameplay1");
    frames(1);
    ASSERT_TRUE(runUntil([&] { return gm().isUserPlaying; }, 2));
    diveRolling(kHeadFirstFrames);  // "Legs" was drawn on the first try: a miss
    run(2);
    ASSERT_TRUE(shown(kReplay));
    pal::EventSystem::setSelectedGameObject(nullptr);
    gm().ReplayOrNext();
    frames(1);
    // Still the 5 that the first call reached from 4; this second call left it alone.
    EXPECT_EQ(storedInt(keys::Level), 5);
}

TEST_F(DiveLevelTest, AStrayStoredSecondChanceValueStillEndsInAReplayableFailure) {
    useTable("f", 1, "C");
    // Neither 0 nor 1, the two values the other tests meet. The targets are written by hand below,
    // all as strings, the flip count included, because no first try has stored them here.
    pal::Prefs::SetInt(keys::SecondChance, 2);
    pal::Prefs::SetString(keys::DiveType, "Head");
    pal::Prefs::SetString(keys::RotationType, "Forward");
    pal::Prefs::SetString(keys::Flips, "1");
    pal::Prefs::SetString(keys::Control, "C");
    startLevel(3);
    // The stray value starts the dive without the target panel, just as 1 does, so play() is left
    // out.
    ASSERT_TRUE(runUntil([&] { return gm().isUserPlaying; }, 2));
    // No roll means feet first and no flip, which misses both the stored "Head" and the stored
    // single flip.
    diveRolling(kFeetFirstFrames);

    EXPECT_EQ(text("Canvas/ResultPanel/Frame/Title"), "Failed!");
    run(1.6);
    EXPECT_FLOAT_EQ(must("Canvas/ResultPanel").localScale().x, 1);
    ASSERT_TRUE(shown(kReplay));
    tap(kReplay);
    frames(1);
    // The replay clears the stray value too, and the lower cliff below shows that a first try has
    // begun.
    EXPECT_EQ(storedInt(keys::SecondChance), 0);
    EXPECT_TRUE(shown("Cliffs/Cliff0"));
}

TEST_F(DiveLevelTest, LeavingTheLevelForTheMenuOrTheGallery) {
    struct Case {
        const char* name;
        bool ratingAsked;  // the gallery asked for a rating in this run
        bool viaGallery;   // the result panel's home control, else the exit panel's menu control
        const char* scene;
        int ads;
    };
    // The last number is the advertisements expected: one on the way to the menu, none on the way
    // to the gallery, and one there if the rating was already asked for.
    for (const Case c : {Case{"menu", false, false, "Main Manu", 1}, Case{"gallery", false, true, "Gallery", 0},
                         Case{"galleryAfterRating", true, true, "Gallery", 1}}) {
        SCOPED_TRACE(c.name);
        useTable("f", 0, "C");
        // The store outlives each pass of the loop, so without this a case would begin with the
        // attempt left by the one before.
        GameManager::ResetAttemptKeys();
        startWithDiveType("Legs", 9);
        GlobalValues::isRatePnlShown = c.ratingAsked;
        GlobalValues::TempLevel = 0;
        // Cleared after the level has started, because the reloads that look for "Legs" may add
        // events and advertisements of their own.
        stats.events.clear();
        interstitials = 0;
        play();
        diveRolling(kFeetFirstFrames);
        ASSERT_TRUE(runUntil([&] { return must("Canvas/ResultPanel/Frame/Home").localScale().x >= 1; }, 6));
        if (c.viaGallery) {
            tap("Canvas/ResultPanel/Frame/Home");
        } else {
            back();
            // Gives the exit panel time to open before its menu control is tapped.
            run(0.3);
            tap("Canvas/ExitPanel/Frame/Menu");
        }
        // The switch has happened; the gallery has not started (and taken up TempLevel) yet.
        EXPECT_EQ(engine().activeScene()->name(), c.scene);
        EXPECT_EQ(interstitials, c.ads);
        // Only the gallery route sets TempLevel and sends an event; the menu route must leave both
        // as they were reset above.
        EXPECT_EQ(GlobalValues::TempLevel, c.viaGallery ? 1 : 0);
        EXPECT_EQ(stats.events, c.viaGallery ? std::vector<std::string>{event(":ReturnToHomeAtLevel:", 9)}
                                             : std::vector<std::string>{});
    }
}

// The player's own way out wins over the game's automatic one: the exit
// panel's "Main Menu" lifted in the very frame that asks for the second
// chance's reload lands in the menu, and the reload never follows.
TEST_F(DiveLevelTest, AMenuPressInTheFrameOfTheSecondChanceReloadLeavesForTheMenu) {
    // Used twice with the same input: the first pass measures how long the notice stays, the
    // second acts on that number. The keys are reset because the first pass ends with a second
    // chance stored.
    auto missFirstTry = [&] {
        useTable("f", 1, "C");
        GameManager::ResetAttemptKeys();
        startWithDiveType("Head", 3);
        play();
        diveRolling(kOneTurnFrames);  // feet first: the dive type is missed
        ASSERT_EQ(storedInt(keys::SecondChance), 1);
    };
    // The reload is asked for in the frame that hides the panel; count the frames to it.
    missFirstTry();
    const long missed = engine().time().frame;
    ASSERT_TRUE(runUntil([&] { return !shown("Canvas/SecondChancePanel"); }, 4));
    // Kept as a distance from the miss, not as an absolute frame, so it can be applied to the
    // second pass.
    const long reloadFrame = engine().time().frame - missed;

    missFirstTry();
    const long missedAgain = engine().time().frame;
    back();
    run(0.5);
    // The finger goes down and stays down; the click comes only with the release.
    press("Canvas/ExitPanel/Frame/Menu");
    while (engine().time().frame < missedAgain + reloadFrame - 1) frames(1);
    // The loop above stops one frame early. If the reload comes 150 frames after the miss, this is
    // frame 149, and the release falls in frame 150.
    ASSERT_TRUE(shown("Canvas/SecondChancePanel")) << "the reload has not been asked for yet";
    release();  // the click and the reload in one frame
    EXPECT_EQ(engine().activeScene()->name(), "Main Manu");
    // One more second, so that a reload which was merely delayed would show up as well.
    run(1.0);
    EXPECT_EQ(engine().activeScene()->name(), "Main Manu") << "no reload after the player left";
}

namespace {
// Where the first collider met the water.
class EntrySpot : public pal::Component {
public:
    // Stays empty until something enters the water, which lets the test tell a missing contact
    // from a contact at the origin.
    std::optional<glm::vec3> at;
    void OnTriggerEnter(pal::Collider& other) override {
        // Further body parts follow the first one in; the check keeps them from overwriting its
        // position.
        if (!at) at = other.object().position();
    }
};
}  // namespace

TEST_F(DiveLevelTest, TheAimMarkerLiesWhereTheDiveMeetsTheWater) {
    useTable("f", 0, "C");
    // Feet, thighs, chest, head and thighs first.
    for (int frames : {kFeetFirstFrames, 5, 10, kHeadFirstFrames, 30}) {
        SCOPED_TRACE(frames);
        GameManager::ResetAttemptKeys();
        // The dive type is left to the draw: diveRolling returns after a hit or a miss, and only
        // the place of entry matters here.
        startLevel(0);
        // Added after the level has started, since every start builds a new scene with a new Water
        // object. The reference holds for this pass only.
        EntrySpot& spot = must("Water").addComponent<EntrySpot>();
        // Read before the jump, so it is the prediction and not something adjusted to the dive.
        const float marker = must("AimMarker/Point").position().x;
        play();
        diveRolling(frames);
        ASSERT_TRUE(spot.at);
        // The splash lands on the marker, whichever part goes in first.
        EXPECT_NEAR(spot.at->x, marker, arena::geometry::kEntrySpread);
    }
}

// The entry buzzes once with the splash, where the vibration setting is on:
// the motor a back-end installs (a phone's, a gamepad's rumble) gets it.
TEST_F(DiveLevelTest, TheEntryBuzzesOnceWhenVibrationIsOn) {
    useTable("f", 0, "C");
    int rumbles = 0;
    // The motor is set for the whole process and holds a reference to the local `rumbles`, so it
    // must be removed before this test returns.
    pal::Haptics::setMotor([&] { ++rumbles; });
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "vibration on" : "vibration off");
        pal::Prefs::SetInt(keys::IsVibrationOn, on ? 1 : 0);
        GameManager::ResetAttemptKeys();
        startLevel(0);
        play();
        // Reset after play(), so buzzes from starting the level or tapping the control are not
        // counted.
        pal::Haptics::resetCount();
        rumbles = 0;
        // The steps of diveRolling(0) are written out here so that the count can be checked
        // between the take-off and the entry.
        aimAndJump();
        ASSERT_TRUE(runUntil([&] { return shown("Diver/Flyer"); }, 2));
        EXPECT_EQ(rumbles, 0) << "not at the take-off";
        ASSERT_TRUE(waitForJudging());
        // Two separate counts: the one Haptics keeps itself and the calls that reached the
        // installed motor. Both must follow the setting.
        EXPECT_EQ(pal::Haptics::vibrationCount(), on ? 1 : 0);
        EXPECT_EQ(rumbles, on ? 1 : 0);
    }
    // An empty function takes the motor out again, before `rumbles` goes out of scope.
    pal::Haptics::setMotor({});
}
