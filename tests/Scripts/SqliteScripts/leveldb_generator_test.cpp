/*
 * Runs the level database builder on JSON tables written by the tests and checks the SQLite file
 * it leaves in the assets folder. Results are read back both through a raw connection and through
 * SqliteManager, which shows that the game's reader accepts what the builder writes. Failed builds
 * must leave an earlier file byte for byte as it was. The last test stands apart: it uses no
 * private folders and compares the repository's generated database with its source table.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "Scripts/Sound/SqliteScripts/SqliteManager.h"
#include "leveldb_builder.h"
#include "leveldb_fixture.h"

using namespace leveldb_test;

namespace {

class LevelDatabaseGenerator : public Folders {
protected:
    // The input goes in the test's root, not in assets, so filesInAssets() does not count it. The
    // unnamed stream closes at the end of its statement, so the text is on disk before the path is
    // returned.
    fs::path writeJson(const std::string& text) {
        fs::path p = root / "LevelTable.json";
        std::ofstream(p) << text;
        return p;
    }
    // An expected count of -1 accepts a table of whatever length; another value must match the
    // number of levels.
    jumplevels::BuildResult build(const std::string& json, int expect = -1) {
        return jumplevels::buildLevelDatabase({schemaPath(), writeJson(json), packaged(), expect});
    }
    size_t filesInAssets() const { return size_t(std::distance(fs::directory_iterator(assets), fs::directory_iterator())); }
};

// Element 0 is an empty placeholder, so n levels make an array of n + 1. Level 4, for example,
// gets cliff 1, rotation "r", flips 0 and control "B". IDs are written as text and cliffs as
// numbers, so the builder meets both forms.
std::string levelTable(int n) {
    nlohmann::json a = nlohmann::json::array();
    a.push_back(nlohmann::json::object());
    for (int i = 1; i <= n; ++i)
        a.push_back({{"ID", std::to_string(i)}, {"cliff", i % 3}, {"rotationType", i % 2 ? "f" : "r"}, {"flips", i % 4},
                     {"control", i % 2 ? "A" : "B"}});
    return a.dump();
}

}  // namespace

TEST_F(LevelDatabaseGenerator, BuildsLevelsAndGroupingsFromAFixtureTable) {
    // The first element is skipped even when it is null. Numbers may come as text or as JSON
    // numbers, an unknown key is ignored, and the quote in "it's" must survive the insert.
    auto r = build(R"([null,
        {"ID": "1", "cliff": "0", "rotationType": "f", "flips": "1", "control": "A"},
        {"ID": 2, "cliff": 1, "rotationType": "it's", "flips": 2, "control": "C"},
        {"ID": "3", "cliff": "1", "rotationType": "r", "flips": "0", "control": "B", "extra": true}])",
                   3);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.levels, 3);
    EXPECT_EQ(r.groups, 1);
    EXPECT_EQ(filesInAssets(), 1u);  // no temporary left beside it

    RawDb db(packaged());
    // In SQL, joining NULL to a text gives NULL, so without ifnull the unset points would wipe out
    // the whole line.
    EXPECT_EQ(db.rows("SELECT ID || '|' || cliff || '|' || rotationType || '|' || flips || '|' || control || '|' || "
                      "ifnull(points, 'null') FROM LevelTable ORDER BY ID"),
              (std::vector<std::string>{"1|0|f|1|A|null", "2|1|it's|2|C|null", "3|1|r|0|B|null"}));
    EXPECT_EQ(db.rows("SELECT arrangement FROM WordsTable"), std::vector<std::string>{"1,2,3"});

    SqliteManager m;
    dbData d = m.GetLevelData(2);
    EXPECT_EQ(d.Cliff(), 1);
    EXPECT_EQ(d.Control(), "C");
    EXPECT_EQ(m.GetGroupingString(1), "1,2,3");
}

TEST_F(LevelDatabaseGenerator, GroupsTwentyLevelsPerGroupingRow) {
    // 45 levels split into 1 to 20, 21 to 40 and 41 to 45, hence three rows with five levels in
    // the last.
    auto r = build(levelTable(45), 45);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.groups, 3);
    SqliteManager m;
    EXPECT_EQ(m.GetGroupingString(3), "41,42,43,44,45");
    EXPECT_EQ(m.GetGroupingString(4), "");
}

TEST_F(LevelDatabaseGenerator, BadTablesFailAndLeaveTheOldFileAlone) {
    // A good build comes first, so there is an old file to compare with after each failure.
    ASSERT_TRUE(build(levelTable(2)).ok);
    std::string before;
    ASSERT_TRUE(pal::files::readAll(packaged(), before));

    // Each case names a fragment that the builder's error text must contain. The first table is
    // sound in itself and fails only on its count, 2 against 101; the duplicate and the
    // non-numeric ID are turned down by SQLite during the insert.
    struct Case {
        std::string json;
        int expect;
        std::string error;
    } cases[] = {
        {levelTable(2), 101, "expected 101"},
        {R"([{}, {"ID": "1", "cliff": "0", "rotationType": "f", "flips": "1"}])", -1, "no \"control\""},
        {R"([{}, {"ID": "1", "cliff": null, "rotationType": "f", "flips": "1", "control": "A"}])", -1, "\"cliff\""},
        {R"([{}, {"ID": "1", "cliff": 0, "rotationType": "f", "flips": 1, "control": "A"},
                 {"ID": "1", "cliff": 0, "rotationType": "f", "flips": 1, "control": "A"}])",
         -1, "UNIQUE constraint failed: LevelTable.ID"},
        {R"([{}, {"ID": "one", "cliff": 0, "rotationType": "f", "flips": 1, "control": "A"}])", -1, "datatype mismatch"},
        {R"({"ID": 1})", -1, "not a JSON array"},
        {R"([{}, 3])", -1, "not an object"},
        {"[{}, {", -1, "cannot parse"},
    };
    for (const auto& c : cases) {
        auto r = build(c.json, c.expect);
        EXPECT_FALSE(r.ok) << c.json;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        std::string after;
        ASSERT_TRUE(pal::files::readAll(packaged(), after));
        EXPECT_EQ(after, before);
        // A failed build must also clear away its temporary file.
        EXPECT_EQ(filesInAssets(), 1u);
    }
}

// The one test that reads the file the build generated from assets/LevelTable.json.
TEST(LevelDatabasePackaged, GeneratedFileHoldsTheHundredAndOneLevelsOfTheLevelTable) {
    const fs::path sourceAssets = PALOMERRA_SOURCE_ASSETS;
    if (!fs::exists(sourceAssets / "LevelTable.json")) GTEST_SKIP() << "no assets/LevelTable.json yet";
    const fs::path db = sourceAssets / "JumpLevels.sqlite";
    ASSERT_TRUE(fs::exists(db)) << "the build should have generated " << db;

    std::string text;
    ASSERT_TRUE(pal::files::readAll(sourceAssets / "LevelTable.json", text));
    const auto table = nlohmann::json::parse(text);
    // The placeholder at index 0 plus 101 levels.
    ASSERT_EQ(table.size(), 102u);

    RawDb raw(db);
    EXPECT_EQ(raw.rows("SELECT count(*) FROM LevelTable"), std::vector<std::string>{"101"});
    EXPECT_EQ(raw.rows("SELECT count(*) FROM LevelTable WHERE points IS NOT NULL"), std::vector<std::string>{"0"});
    EXPECT_FALSE(raw.rows("SELECT count(*) FROM WordsTable WHERE arrangement <> ''").at(0) == "0");

    // dump() would put quotes round a JSON string, so strings are taken as they are and only other
    // values are dumped.
    auto asText = [](const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); };
    for (size_t i = 1; i < table.size(); ++i) {
        const auto& r = table[i];
        // The ID is bound as text; the cast makes it an integer for the comparison.
        auto row = raw.rows("SELECT cliff || '|' || rotationType || '|' || flips || '|' || control FROM LevelTable "
                            "WHERE ID = CAST(? AS INTEGER)",
                            {asText(r["ID"])});
        ASSERT_EQ(row.size(), 1u) << "level record " << i;
        // Going through stoi gives the plain decimal form that an integer column prints: a source
        // text of "01" would compare as "1".
        EXPECT_EQ(row[0], std::to_string(std::stoi(asText(r["cliff"]))) + "|" + asText(r["rotationType"]) + "|" +
                              std::to_string(std::stoi(asText(r["flips"]))) + "|" + asText(r["control"]))
            << "level record " << i;
    }
}
