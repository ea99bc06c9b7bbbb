// The level's panels around a dive: the tutorial before the first play, the
// sliding status list, the exit panel on the back key, the splash, the chosen
// diver, and a damaged level record: played from the packaged table, or
// shown when that cannot be played either.
#include <filesystem>
#include <fstream>

#include "shared/StoreKeys.h"
#include "platform/app/application.h"
#include "platform/app/files.h"
#include "platform/core/log.h"
#include "platform/draw/shape_renderer.h"
#include "platform/store/prefs.h"
#include "scenes/dive_level_fixture.h"
#include "scenes/divers/diver_look.h"

namespace {
constexpr const char* kTutorial = "Canvas/TutorialPanel";
constexpr const char* kSlide = "Canvas/StatusPanel/StatusSlide";
}  // namespace

TEST_F(DiveLevelTest, TheFirstPlayOpensTheTutorialAndClosingItOpensPlayASecondLater) {
    pal::Prefs::SetInt(keys::Level, 0);
    startScene("Gameplay2");  // "tutorial" was never stored
    // The panel grows to full size, so PLAY is tapped only once it is there; 0.999 leaves room for
    // float rounding.
    ASSERT_TRUE(runUntil([&] { return must("Canvas/TargetPanel").localScale().x >= 0.999f; }, 2));
    tap(kPlay);
    run(1.2);
    EXPECT_TRUE(shown(kTutorial));
    EXPECT_FALSE(gm().isUserPlaying);
    EXPECT_FALSE(shown("Canvas/StatusPanel"));

    // The box is a toggle: the first tap sets the check mark and the second takes it off, which
    // leaves it clear for the closing below.
    tap("Canvas/TutorialPanel/Frame/DontShow");
    EXPECT_TRUE(shown("Canvas/TutorialPanel/Frame/DontShow/Box/CheckMark"));
    tap("Canvas/TutorialPanel/Frame/DontShow");
    EXPECT_FALSE(shown("Canvas/TutorialPanel/Frame/DontShow/Box/CheckMark"));
    // The fallback of -1 tells a stored 0 from a key that was never written, so this proves that
    // clearing the box stored the 0.
    EXPECT_EQ(storedInt(keys::Tutorial, -1), 0);

    tap("Canvas/TutorialPanel/Frame/GotIt");
    EXPECT_FALSE(shown(kTutorial));
    EXPECT_EQ(storedInt(keys::Tutorial), 1) << "closing it always stores that it was seen";
    EXPECT_TRUE(shown("Canvas/StatusPanel"));
    EXPECT_TRUE(shown("Canvas/Controls"));
    EXPECT_FALSE(gm().isUserPlaying);
    // The two runs bracket the one second delay: at 0.9 s play is still closed, at 1.05 s it is
    // open.
    run(0.9);
    EXPECT_FALSE(gm().isUserPlaying);
    run(0.15);
    EXPECT_TRUE(gm().isUserPlaying);
}

TEST_F(DiveLevelTest, TheStatusButtonSlidesTheListOutAndBack) {
    startLevel(0);
    play();
    // Kept from before the tap to show that the slide moves along x alone, from 0 to 1300 and
    // back.
    const float y = must(kSlide).localPosition().y;
    tap("Canvas/StatusPanel/StatusButton");
    // The slide must have come to rest by now, since the positions are compared as equal floats
    // and not within a tolerance.
    run(0.6);
    EXPECT_FLOAT_EQ(must(kSlide).localPosition().x, 1300);
    EXPECT_FLOAT_EQ(must(kSlide).localPosition().y, y);
    EXPECT_EQ(must("Canvas/StatusPanel/StatusButton").getComponent<pal::Image>()->sprite->name, "arena/status_off");
    tap("Canvas/StatusPanel/StatusButton");
    run(0.6);
    EXPECT_FLOAT_EQ(must(kSlide).localPosition().x, 0);
    EXPECT_EQ(must("Canvas/StatusPanel/StatusButton").getComponent<pal::Image>()->sprite->name, "arena/status_on");
}

TEST_F(DiveLevelTest, TheBackKeyInFlightOpensTheExitPanelWhileTheDiverFliesOnAndSplashes) {
    useTable("f", 0, "C");
    startLevel(0);
    play();
    aimAndJump();
    ASSERT_TRUE(runUntil([&] { return shown("Diver/Flyer"); }, 1));
    // A copy of the position at the moment the back key is pressed. Being lower ten frames later
    // shows that the open panel does not pause the flight.
    const glm::vec3 before = must("Diver/Flyer").position();
    back();
    EXPECT_TRUE(shown("Canvas/ExitPanel"));
    frames(10);
    EXPECT_LT(must("Diver/Flyer").position().y, before.y);
    tap("Canvas/ExitPanel/Frame/No");
    run(0.3);
    EXPECT_FALSE(shown("Canvas/ExitPanel"));

    ASSERT_TRUE(waitForJudging());
    // The splash bursts half a unit under the part that went in first, and hides 2 s later.
    pal::Object& splash = must("Splash");
    EXPECT_TRUE(splash.activeInHierarchy());
    // The roll control is never pressed in this dive, so the legs go in first and the splash is
    // measured from them. With the legs at 0.2, for example, it may lie from -0.45 to -0.15.
    EXPECT_NEAR(splash.position().y, must("Diver/Flyer/Legs").position().y - 0.5f, 0.15f);
    // These runs bracket the 2 s at 1.9 and 2.1, counted from the end of the judging wait and not
    // from the burst. If judging came more than 0.1 s after the burst, the first check would fail.
    run(1.9);
    EXPECT_TRUE(splash.activeInHierarchy());
    run(0.2);
    EXPECT_FALSE(splash.activeInHierarchy());
}

TEST_F(DiveLevelTest, TheSelectedDiverIsLoadedAndAnUnknownOneFallsBackToTheFirst) {
    // `look` is an index into divers::looks(), counted from 0, while the warning names divers from
    // "1". Selecting 40 is out of range, so it gives look 0 and the warning about diver "1".
    struct Case {
        int selected;
        size_t look;
        bool warned;
    };
    for (const Case c : {Case{0, 0, false}, Case{3, 3, false}, Case{6, 6, false}, Case{40, 0, true}}) {
        // The choice is stored before the level starts, as the diver is picked while it loads. The
        // log capture lives for one pass of the loop, so a warning counts for its own case only.
        pal::Prefs::SetInt(keys::SelectedPlayer, c.selected);
        pal::log::Capture capture;
        startLevel(0);
        const pal::Color suit =
            must("Diver/Runner/Spine/Torso/Body").getComponent<pal::ShapeRenderer>()->color;
        // The suit colour stands for the whole look, so this can tell two divers apart only while
        // their suits differ.
        EXPECT_EQ(suit, divers::looks()[c.look].suit) << "selected " << c.selected;
        EXPECT_EQ(capture.contains(pal::LogLevel::Warning, "uses diver \"1\""), c.warned) << "selected " << c.selected;
    }
}

TEST_F(DiveLevelTest, ADamagedInstalledRecordIsPlayedFromThePackagedTable) {
    // Valid JSON with a bad value: "flips" in the second record is a word where a number is
    // needed. The damage is therefore found in reading the record, not in parsing the file.
    const std::string damaged = R"([{"ID":0},{"ID":1,"rotationType":"f","flips":"two","control":"C"}])";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the level reads it.
    std::ofstream(dataDir() / "LevelTable.json") << damaged;
    pal::log::Capture capture;
    startLevel(0);
    run(0.6);
    EXPECT_FALSE(shown("Canvas/TargetPanel/Frame/ErrorText"));
    EXPECT_TRUE(shown("Canvas/TargetPanel/Frame/PlayButton"));
    EXPECT_NE(storedString(keys::DiveType), "") << "the targets were drawn";
    EXPECT_TRUE(capture.contains(pal::LogLevel::Warning, "reading the packaged copy"));
    std::string installed;
    ASSERT_TRUE(pal::files::readAll(dataDir() / "LevelTable.json", installed));
    // The installed file is read again after the level has started: falling back also replaced the
    // damaged text on disk, so the next start does not meet it again.
    EXPECT_NE(installed, damaged) << "the damage does not persist";
}

TEST_F(DiveLevelTest, ARecordThatCannotBePlayedIsShownWithoutAFilePath) {
    // The packaged table is damaged too: a copy of the packaged folder with a bad table.
    const std::filesystem::path packaged = dataDir() / "packaged";
    // The whole folder is copied, with its subfolders, because the assets path set below serves
    // every packaged asset and not just the table. The copy has to come before that call, while
    // assetsPath() still names the real folder.
    std::filesystem::copy(pal::app::assetsPath(), packaged, std::filesystem::copy_options::recursive);
    const std::string bad = R"([{"ID":0},{"ID":1,"rotationType":"f","flips":"two","control":"C"}])";
    std::ofstream(packaged / "LevelTable.json") << bad;
    std::ofstream(dataDir() / "LevelTable.json") << bad;
    pal::app::setAssetsPath(packaged.string());
    startLevel(0);
    run(0.6);
    const std::string error = text("Canvas/TargetPanel/Frame/ErrorText");
    EXPECT_TRUE(shown("Canvas/TargetPanel/Frame/ErrorText"));
    // The message must name the field at fault, while the next two checks keep the file name and
    // the data folder out of what the player reads.
    EXPECT_NE(error.find("flips"), std::string::npos) << error;
    EXPECT_EQ(error.find("LevelTable.json"), std::string::npos) << error;
    EXPECT_EQ(error.find(dataDir().string()), std::string::npos) << error;
    EXPECT_FALSE(shown("Canvas/TargetPanel/Frame/PlayButton"));
    EXPECT_FALSE(shown("Canvas/TargetPanel/Frame/Lines"));
    EXPECT_TRUE(shown("Canvas/TargetPanel/Frame/MenuButton"));
    // The panel still opens to full size with the error on it, and the menu button stays as the
    // way out, since there is no PLAY.
    EXPECT_FLOAT_EQ(must("Canvas/TargetPanel").localScale().x, 1);
    EXPECT_EQ(storedString(keys::DiveType), "") << "no targets were drawn";
    EXPECT_FALSE(gm().isUserPlaying);
}

TEST_F(DiveLevelTest, TheArenasSitAtTheirBuildIndicesWithTheirReadoutLooks) {
    struct Case {
        int index;
        const char* name;
        pal::Color readout;
        const char* arrow;
    };
    for (const Case c : {Case{2, "Gameplay1", pal::Color::white(), "arena/arrow_light"},
                         Case{3, "Gameplay2", pal::Color::black(), "arena/arrow_dark"},
                         Case{4, "Gameplay3", pal::Color::black(), "arena/arrow_dark"}}) {
        // Loaded by number and then checked by name, so a change in the scene order shows up here.
        engine().loadScene(c.index);
        frames(2);
        // An assertion that ends the test, so the readout is not looked up in the wrong arena.
        ASSERT_EQ(engine().activeScene()->name(), c.name);
        EXPECT_EQ(must("Canvas/Controls/AngleReadout/Degree").getComponent<pal::Text>()->color, c.readout) << c.name;
        EXPECT_EQ(must("Canvas/Controls/AngleReadout/Arrow").getComponent<pal::Image>()->sprite->name, c.arrow)
            << c.name;
    }
}
