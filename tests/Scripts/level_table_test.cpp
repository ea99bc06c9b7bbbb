// Installing the level table and reading the current level's record.
#include <gtest/gtest.h>

#include "Scripts/JSONReader.h"
#include "Scripts/LevelVersion.h"
#include "Scripts/MoveJSON.h"
#include "Scripts/StoreKeys.h"
#include "level_table_fixture.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"

using pal::Prefs;

namespace {
struct InstallCase {
    const char* name;
    const char* version;
    float storedLoaded;   // "isJSONLoaded"; < 0: absent
    float storedFirst;    // "FirstUpdate"; < 0: absent
    const char* oldCopy;  // data-folder copy before the run; null: none
    bool urlAssets;       // packaged folder given as a file URL
    bool packageMissing;
    const char* expectCopy;  // data-folder copy after; null: none
    float expectFirst = -1;  // "FirstUpdate" after, when it must be checked
};

class LevelInstall : public LevelTableFixture, public ::testing::WithParamInterface<InstallCase> {};
}  // namespace

TEST_P(LevelInstall, FollowsTheVersionGates) {
    const InstallCase& c = GetParam();
    pal::app::setVersion(c.version);
    if (!c.packageMissing) write(assets("LevelTable.json"), "new");
    if (c.urlAssets) pal::app::setAssetsPath("file://" + (root_ / "assets").string());
    if (c.oldCopy) write(data("LevelTable.json"), c.oldCopy);
    if (c.storedLoaded >= 0) Prefs::SetFloat(keys::IsJSONLoaded, c.storedLoaded);
    if (c.storedFirst >= 0) Prefs::SetFloat(keys::FirstUpdate, c.storedFirst);

    engine.registerScene("Menu", 0, [] { pal::Object::create("installer").addComponent<MoveJSON>(); });
    engine.loadSceneNow("Menu");
    engine.frame(1 / 60.0f);

    if (c.expectCopy)
        EXPECT_EQ(read(data("LevelTable.json")), c.expectCopy);
    else
        EXPECT_FALSE(std::filesystem::exists(data("LevelTable.json")));
    const float v = ParseAppVersion(c.version);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::IsJSONLoaded, 0), std::max(v, c.storedLoaded));
    if (c.expectFirst >= 0) {
        EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::FirstUpdate, 0), c.expectFirst);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LevelInstall,
    ::testing::Values(InstallCase{"FirstRun", "1.0", -1, -1, nullptr, false, false, "new"},
                      InstallCase{"SameVersionCopyDeleted", "1.0", 1.0f, 1.0f, nullptr, false, false, nullptr},
                      InstallCase{"Upgrade13To14", "1.4", 1.3f, 1.3f, "old", false, false, "new"},
                      InstallCase{"VersionLowered", "1.3", 1.4f, 1.4f, "old", false, false, "old"},
                      InstallCase{"FromFileUrl", "1.0", -1, -1, nullptr, true, false, "new"},
                      InstallCase{"FailedUrlRead", "1.4", 1.3f, 1.3f, "old", true, true, "old"},
                      InstallCase{"PackageMissing", "1.0", -1, -1, nullptr, false, true, nullptr},
                      // The outer key is behind but the copy is already this version's (or a later
                      // one's): only the outer key rises, and the copy stays as it is.
                      InstallCase{"InnerGateAtTheVersion", "1.4", 1.3f, 1.4f, "old", false, false, "old", 1.4f},
                      InstallCase{"InnerGateAboveTheVersion", "1.4", -1, 1.5f, "old", false, false, "old", 1.5f}),
    [](const auto& info) { return info.param.name; });

TEST_F(LevelTableFixture, AFailedCopyStillRecordsBothVersionKeys) {
    pal::app::setVersion("1.4");
    pal::app::setAssetsPath("file:///nonexistent/palomerra");
    engine.registerScene("Menu", 0, [] { pal::Object::create("installer").addComponent<MoveJSON>(); });
    pal::log::Capture cap;
    engine.loadSceneNow("Menu");
    engine.frame(1 / 60.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::FirstUpdate, 0), 1.4f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::IsJSONLoaded, 0), 1.4f);
    EXPECT_TRUE(cap.contains(pal::LogLevel::Warning, "cannot read packaged LevelTable.json"));
}

TEST(LevelVersion, PlainDecimalsParseAndAnythingElseIsZeroWithAWarning) {
    EXPECT_FLOAT_EQ(ParseAppVersion("1.4"), 1.4f);
    EXPECT_FLOAT_EQ(ParseAppVersion("2"), 2.0f);
    for (const char* bad : {"1.4.2", "v1", "", "1,4", ".", "1e3"}) {
        pal::log::Capture cap;
        EXPECT_FLOAT_EQ(ParseAppVersion(bad), 0.0f) << bad;
        EXPECT_TRUE(cap.contains(pal::LogLevel::Warning, "not a plain decimal")) << bad;
    }
}

namespace {
struct ReaderTest : LevelTableFixture {
    JSONReader* reader = nullptr;
    void load() {
        engine.registerScene("Level", 2, [this] { reader = &pal::Object::create("cam").addComponent<JSONReader>(); });
        engine.loadSceneNow("Level");
    }
};
}  // namespace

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
        EXPECT_EQ(cap.contains(pal::LogLevel::Warning, "negative"), c.stored < 0);
    }
}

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
    std::filesystem::remove(data("LevelTable.json"));
    load();
    EXPECT_EQ(reader->LevelID(), "1");
}

TEST_F(ReaderTest, BadRecordsAreReportedNamingTheFile) {
    struct Case {
        std::string installed;
        bool packagedToo;
        const char* problem;
    };
    const Case cases[] = {
        {table(2), false, "no level record at position 5"},
        {R"([{}, {}, {}, {}, {}, {"ID": "five", "flips": 1}])", false, "no integer \"ID\""},
        {R"([{}, {}, {}, {}, {}, {"ID": 5, "flips": 1.5}])", false, "no integer \"flips\""},
        {R"([{}, {}, {}, {}, {}, {"ID": 5}])", false, "no integer \"flips\""},
        {"garbage", true, "not valid JSON"},
    };
    for (const auto& c : cases) {
        Prefs::SetInt(keys::Level, 4);
        write(data("LevelTable.json"), c.installed);
        write(assets("LevelTable.json"), c.packagedToo ? "garbage" : table());
        pal::log::Capture cap;
        load();
        EXPECT_NE(reader->levelDataError().find(c.problem), std::string::npos) << reader->levelDataError();
        EXPECT_NE(reader->levelDataError().find("LevelTable.json"), std::string::npos);
        EXPECT_TRUE(cap.contains(pal::LogLevel::Error, c.problem));
    }
}
