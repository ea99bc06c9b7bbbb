// Installing the level table and reading the current level's record.
#include <gtest/gtest.h>

#include "Scripts/JSONReader.h"
#include "Scripts/LevelVersion.h"
#include "Scripts/MoveJSON.h"
#include "shared/StoreKeys.h"
#include "level_table_fixture.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"

using pal::Prefs;

namespace {
// One run of the installer: the version the app reports, the state left by an earlier run, and
// what must be there afterwards. A negative float or a null pointer stands for "absent", because 0
// and an empty string are real values.
struct InstallCase {
    const char* name;
    const char* version;
    float storedLoaded;   // "isJSONLoaded"; < 0: absent
    float storedFirst;    // "FirstUpdate"; < 0: absent
    const char* oldCopy;  // data-folder copy before the run; null: none
    bool urlAssets;       // packaged folder given as a file URL
    bool packageMissing;
    const char* expectCopy;  // data-folder copy after; null: none
    // Left at -1, the check of this key is skipped; only the two inner-gate rows at the end of the
    // table set it.
    float expectFirst = -1;  // "FirstUpdate" after, when it must be checked
};

// The fixture is already a gtest fixture, so WithParamInterface adds GetParam() without bringing
// in a second Test base.
class LevelInstall : public LevelTableFixture, public ::testing::WithParamInterface<InstallCase> {};
}  // namespace

TEST_P(LevelInstall, FollowsTheVersionGates) {
    const InstallCase& c = GetParam();
    pal::app::setVersion(c.version);
    // The packaged text is "new" and an earlier copy is "old", so the content found afterwards
    // tells whether the installer wrote the file.
    if (!c.packageMissing) write(assets("LevelTable.json"), "new");
    if (c.urlAssets) pal::app::setAssetsPath("file://" + (root_ / "assets").string());
    if (c.oldCopy) write(data("LevelTable.json"), c.oldCopy);
    if (c.storedLoaded >= 0) Prefs::SetFloat(keys::IsJSONLoaded, c.storedLoaded);
    if (c.storedFirst >= 0) Prefs::SetFloat(keys::FirstUpdate, c.storedFirst);

    engine.registerScene("Menu", 0, [] { pal::Object::create("installer").addComponent<MoveJSON>(); });
    engine.loadSceneNow("Menu");
    // A single frame is run before the checks, so the install has to be finished by then, the file
    // URL cases included.
    engine.frame(1 / 60.0f);

    if (c.expectCopy)
        EXPECT_EQ(read(data("LevelTable.json")), c.expectCopy);
    else
        EXPECT_FALSE(std::filesystem::exists(data("LevelTable.json")));
    const float v = ParseAppVersion(c.version);
    // The outer key rises to the running version but never falls: version 1.3 over a stored 10400
    // leaves 10400, not 10300. It also rises when the package is missing. An absent key is -1
    // here, so the maximum is simply the version.
    EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::IsJSONLoaded, 0), std::max(v, c.storedLoaded));
    if (c.expectFirst >= 0) {
        EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::FirstUpdate, 0), c.expectFirst);
    }
}

// The upgrade from 1.9 to 1.10 is where reading versions as decimals would fail, since 1.10 would
// be less than 1.9; packed, they are 10900 and 11000. A failed read must leave the old copy in
// place.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelInstall,
    ::testing::Values(InstallCase{"FirstRun", "1.0", -1, -1, nullptr, false, false, "new"},
                      InstallCase{"SameVersionCopyDeleted", "1.0", 10000, 10000, nullptr, false, false, nullptr},
                      InstallCase{"Upgrade13To14", "1.4", 10300, 10300, "old", false, false, "new"},
                      InstallCase{"Upgrade19To110", "1.10", 10900, 10900, "old", false, false, "new"},
                      InstallCase{"UpgradeToAPatch", "1.10.1", 11000, 11000, "old", false, false, "new"},
                      // Builds before the packed numbers stored "1.9" as 1.9.
                      InstallCase{"ExistingInstall19To110", "1.10", 1.9f, 1.9f, "old", false, false, "new"},
                      InstallCase{"ExistingInstall14To15", "1.5", 1.4f, 1.4f, "old", false, false, "new"},
                      InstallCase{"VersionLowered", "1.3", 10400, 10400, "old", false, false, "old"},
                      InstallCase{"VersionLowered110To19", "1.9", 11000, 11000, "old", false, false, "old"},
                      InstallCase{"FromFileUrl", "1.0", -1, -1, nullptr, true, false, "new"},
                      InstallCase{"FailedUrlRead", "1.4", 10300, 10300, "old", true, true, "old"},
                      InstallCase{"PackageMissing", "1.0", -1, -1, nullptr, false, true, nullptr},
                      // The outer key is behind but the copy is already this version's (or a later
                      // one's): only the outer key rises, and the copy stays as it is.
                      InstallCase{"InnerGateAtTheVersion", "1.4", 10300, 10400, "old", false, false, "old", 10400},
                      InstallCase{"InnerGateAboveTheVersion", "1.4", -1, 10500, "old", false, false, "old", 10500}),
    [](const auto& info) { return info.param.name; });

// Both keys advance to the version even though nothing was copied; the warning is the only sign of
// the failure.
TEST_F(LevelTableFixture, AFailedCopyStillRecordsBothVersionKeys) {
    pal::app::setVersion("1.4");
    pal::app::setAssetsPath("file:///nonexistent/palomerra");
    engine.registerScene("Menu", 0, [] { pal::Object::create("installer").addComponent<MoveJSON>(); });
    // The capture has to exist before the scene loads, or a warning logged during the load would
    // be missed.
    pal::log::Capture cap;
    engine.loadSceneNow("Menu");
    engine.frame(1 / 60.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::FirstUpdate, 0), 10400);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::IsJSONLoaded, 0), 10400);
    EXPECT_TRUE(cap.contains(pal::LogLevel::Warning, "cannot read packaged LevelTable.json"));
}

// The packing is major * 10000 + minor * 100 + patch, so 1.4.2 gives 10000 + 400 + 2 = 10402.
// Minor and patch must stay below 100 for the order to hold.
TEST(LevelVersion, VersionsPackIntoNumbersThatOrderAsTheVersionsDo) {
    EXPECT_FLOAT_EQ(ParseAppVersion("1.4"), 10400);
    EXPECT_FLOAT_EQ(ParseAppVersion("2"), 20000);
    EXPECT_FLOAT_EQ(ParseAppVersion("1.4.2"), 10402);
    // Each pair in release order.
    const char* const order[][2] = {{"1.9", "1.10"}, {"1.10", "1.11"}, {"1.99", "2.0"}, {"1.4", "1.4.1"},
                                    {"1.4.9", "1.4.10"}, {"0.9", "1"}, {"9.99.99", "10"}};
    for (const auto& [older, newer] : order)
        EXPECT_LT(ParseAppVersion(older), ParseAppVersion(newer)) << older << " < " << newer;
    // Parts left out count as zero, so both sides are 10000.
    EXPECT_EQ(ParseAppVersion("1"), ParseAppVersion("1.0.0"));
    // What earlier builds stored (the string read as a decimal) reads as older than any release.
    for (float stored : {0.9f, 1.0f, 1.4f, 1.9f, 9.99f, 99.99f})
        EXPECT_LT(stored, ParseAppVersion("0.1")) << stored;
    // Malformed strings give 0, which is below every real release. "1.100" has to be refused
    // because it would pack to 20000, the number of version 2.
    for (const char* bad : {"1.4.2.1", "v1", "", "1,4", ".", "1e3", "1.", "1..2", "1.100", "-1", "1.4 "}) {
        // A fresh capture for each string, so one string's warning cannot satisfy the check for
        // the next.
        pal::log::Capture cap;
        EXPECT_FLOAT_EQ(ParseAppVersion(bad), 0.0f) << bad;
        EXPECT_TRUE(cap.contains(pal::LogLevel::Warning, "is not a version")) << bad;
    }
}

namespace {
struct ReaderTest : LevelTableFixture {
    // Points at the component of the scene loaded last. Each load() sets it again, so nothing
    // obtained through it should be kept across loads.
    JSONReader* reader = nullptr;
    // Write the table files and set the level key before calling this. It runs no frame, so the
    // tests see the reader as it stands right after the scene load.
    void load() {
        engine.registerScene("Level", 2, [this] { reader = &pal::Object::create("cam").addComponent<JSONReader>(); });
        engine.loadSceneNow("Level");
    }
};
}  // namespace

// The stored level counts from 0 while the records that are played start at position 1, so 100
// stored reads record 101, the last. A stored 101 wraps to record 1 and the key is rewritten as 0.
TEST_F(ReaderTest, WrapsAfterTheLastLevel) {
    write(data("LevelTable.json"), table());
    struct Case {
        int stored, position, storedAfter;
    };
    for (Case c : {Case{0, 1, 0}, Case{100, 101, 100}, Case{101, 1, 0}, Case{-3, 1, 0}}) {
        Prefs::SetInt(keys::Level, c.stored);
        pal::log::Capture cap;
        load();
        EXPECT_EQ(reader->LevelID(), std::to_string(c.position)) << c.stored;
        EXPECT_EQ(Prefs::GetInt(keys::Level, -1), c.storedAfter) << c.stored;
        // Comparing the two booleans checks both directions: a negative level must warn, and an
        // ordinary wrap past the end must not log the same warning.
        EXPECT_EQ(cap.contains(pal::LogLevel::Warning, "negative"), c.stored < 0);
    }
}

// Strings keep their exact text, so "012" does not lose its zero, and numbers are turned into
// text. An ID given as a string of digits is accepted without an error.
TEST_F(ReaderTest, MembersReadAsTextAndAfreshOnEveryCall) {
    write(data("LevelTable.json"),
          R"([{}, {"ID": "012", "rotationType": "F", "flips": 2, "control": "a", "cliff": 1.5}])");
    load();
    EXPECT_EQ(reader->LevelID(), "012");
    EXPECT_EQ(reader->RotationType(), "F");
    EXPECT_EQ(reader->Flips(), "2");
    EXPECT_EQ(reader->Control(), "a");
    EXPECT_EQ(reader->Cliff(), "1.5");
    EXPECT_TRUE(reader->levelDataError().empty());
    // Changing the parsed data in memory shows that Flips() looks the value up on each call and
    // keeps no earlier result.
    reader->jSONData[1]["flips"] = 3;
    EXPECT_EQ(reader->Flips(), "3");
}

TEST_F(ReaderTest, ABrokenInstalledCopyFallsBackToThePackagedOneWithAWarning) {
    write(assets("LevelTable.json"), table());
    for (const char* broken : {"", "[{\"ID\": 1,", "{\"not\": \"an array\"}"}) {
        write(data("LevelTable.json"), broken);
        pal::log::Capture cap;
        load();
        EXPECT_TRUE(cap.contains(pal::LogLevel::Warning, "reading the packaged copy")) << broken;
        EXPECT_EQ(reader->LevelID(), "1");
        EXPECT_TRUE(reader->levelDataError().empty());
    }
    // A fallback can leave a repaired copy behind, so it is removed here to test the case of no
    // installed file at all.
    std::filesystem::remove(data("LevelTable.json"));
    load();
    EXPECT_EQ(reader->LevelID(), "1");
}

// Damaged installed copies, as a full disk, an interrupted write or a hand
// edit can leave them: the level plays from the packaged table and the
// installed copy is replaced by it, so the damage does not outlive the run.
TEST_F(ReaderTest, ADamagedInstalledCopyIsPlayedFromAndReplacedByThePackagedOne) {
    // Each entry fails for the one reason beside it. The faulty record sits at index 5 because the
    // stored level 4 set below selects that position.
    const std::string damaged[] = {
        table(2),                                                      // too few records
        R"([{}, {}, {}, {}, {}, {"ID": "five", "flips": 1}])",          // no integer ID
        R"([{}, {}, {}, {}, {}, {"ID": 5, "flips": 1.5}])",             // no integer flips
        R"([{}, {}, {}, {}, {}, {"ID": 5}])",                           // no flips
        R"([{}, {}, {}, {}, {}, {"ID": 5, "flips": -1}])",              // negative flips
        "[{\"ID\": 1,",                                                  // cut short
    };
    write(assets("LevelTable.json"), table());
    for (const std::string& installed : damaged) {
        SCOPED_TRACE(installed);
        Prefs::SetInt(keys::Level, 4);
        write(data("LevelTable.json"), installed);
        pal::log::Capture cap;
        load();
        EXPECT_TRUE(reader->levelDataError().empty()) << reader->levelDataError();
        EXPECT_EQ(reader->LevelID(), "5");
        EXPECT_EQ(reader->Flips(), "1");
        EXPECT_TRUE(cap.contains(pal::LogLevel::Warning, "reading the packaged copy"));
        EXPECT_EQ(read(data("LevelTable.json")), table()) << "replaced whole";

        // This second capture starts empty, so the warning from the first load is not counted
        // against the repaired copy.
        pal::log::Capture again;
        load();
        EXPECT_EQ(reader->LevelID(), "5");
        EXPECT_EQ(again.count(pal::LogLevel::Warning), 0u) << "the damage does not persist";
    }
}

// The installed copy fails first, then the packaged one, and the error reported describes the
// packaged table's problem.
TEST_F(ReaderTest, WhenThePackagedTableIsDamagedTooThePlayerSeesWhyButNoFilePath) {
    struct Case {
        std::string packaged;
        const char* problem;
    };
    const Case cases[] = {
        {table(2), "has no level record at position 5"},
        {R"([{}, {}, {}, {}, {}, {"ID": 5, "flips": -2}])", "has a negative \"flips\" in record 5"},
        {"garbage", "is not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packaged);
        Prefs::SetInt(keys::Level, 4);
        // An empty array is valid JSON but has no record 5, so the reader must turn to the
        // packaged table.
        write(data("LevelTable.json"), "[]");
        write(assets("LevelTable.json"), c.packaged);
        pal::log::Capture cap;
        load();
        const std::string& error = reader->levelDataError();
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        EXPECT_EQ(error.find("LevelTable.json"), std::string::npos) << error;
        EXPECT_EQ(error.find(root_.string()), std::string::npos) << error;
        // The log carries the same problem text as the player's message, at Error level, since no
        // table is left to play from.
        EXPECT_TRUE(cap.contains(pal::LogLevel::Error, c.problem));
        // The installed copy is replaced only by a packaged table that passed the checks, so here
        // it keeps its content.
        EXPECT_EQ(read(data("LevelTable.json")), "[]") << "nothing better to put in its place";
    }
}
