/*
 * Runs SqliteManager against real database files in a private folder for each test. The
 * installation tests place, date or damage the packaged and installed files themselves, then read
 * a level to see which file answered or how the failure shows. The operation tests start with a
 * small packaged database in place. Levels are compared as dbData records, and a separate raw
 * connection to the installed file checks or writes what a record cannot show. Failed reads throw
 * SqliteError, while failed writes only log a warning, so a log capture has to exist before the
 * write it counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "Scripts/Sound/SqliteScripts/SqliteDatabase.h"
#include "Scripts/Sound/SqliteScripts/SqliteManager.h"
#include "leveldb_fixture.h"
#include "platform/core/log.h"

using namespace leveldb_test;
using namespace std::chrono_literals;

namespace {

class LevelDatabaseInstall : public Folders {};
// Starts with a packaged database of levels 1, 2 and 5 and groups 1 and 2. Level 2 has NULL points
// and group 2 a NULL arrangement, for the tests of missing values.
class LevelDatabaseManager : public Folders {
protected:
    void SetUp() override {
        // Must come first: it creates the assets folder that packaged() points into.
        Folders::SetUp();
        makeDb(packaged(),
               {{1, "0", "f", "1", "A", "30"}, {2, "1", "r", "2", "B", std::nullopt}, {5, "2", "f", "3", "C", "10"}},
               {{1, "1,2,3"}, {2, std::nullopt}});
        // Thirty days back, so a copy installed during the test is newer and later calls keep it.
        setTime(packaged(), baseTime());
    }
};

dbData record(int cliff, std::string control, int flips, int points) {
    dbData d;
    d.Cliff(cliff);
    d.Control(std::move(control));
    d.Flips(flips);
    d.Points(points);
    return d;
}

}  // namespace

// --- installation ---------------------------------------------------------

TEST_F(LevelDatabaseInstall, FirstUseCopiesThePackagedFileAndTheNextUseKeepsIt) {
    makeDb(packaged(), {{1, "3", "f", "2", "A", "0"}});
    setTime(packaged(), baseTime());
    ASSERT_FALSE(fs::exists(installed()));

    SqliteManager m;
    EXPECT_EQ(m.GetLevelData(1), record(3, "A", 2, 0));
    ASSERT_TRUE(fs::exists(installed()));
    std::string a, b;
    ASSERT_TRUE(pal::files::readAll(packaged(), a));
    ASSERT_TRUE(pal::files::readAll(installed(), b));
    EXPECT_EQ(a, b);
    // The copy went through a temporary file that was renamed: nothing else is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1);

    // Change the installed copy, and the packaged file too (but not its time):
    // the installed copy is newer and stays.
    m.SetPoints(77, 1);
    makeDb(packaged(), {{1, "9", "r", "9", "B", "9"}});
    // makeDb has just recreated the file with the current time, which could make it newer than the
    // installed copy and get it installed.
    setTime(packaged(), baseTime());
    EXPECT_EQ(m.GetLevelData(1), record(3, "A", 2, 77));
}

// The packaged file's time against the installed copy's decides which one is read.
TEST_F(LevelDatabaseInstall, OnlyANewerPackagedFileReplacesTheInstalledOne) {
    struct Case {
        const char* name;
        std::chrono::hours packagedLater;  // the packaged file's time after the installed one's
        dbData read;
    };
    // Equal times are the boundary: at 0h level 1 still reads as the installed file's 1s, and at
    // 1h as the packaged file's 2s.
    for (const Case& c : {Case{"as old", 0h, record(1, "A", 1, 1)}, Case{"newer", 1h, record(2, "B", 2, 2)}}) {
        SCOPED_TRACE(c.name);
        makeDb(installed(), {{1, "1", "f", "1", "A", "1"}});
        makeDb(packaged(), {{1, "2", "f", "2", "B", "2"}});
        setTime(installed(), baseTime());
        setTime(packaged(), baseTime() + c.packagedLater);
        EXPECT_EQ(SqliteManager().GetLevelData(1), c.read);
        // A replaced copy is the newer one again; a kept one keeps its time.
        if (c.packagedLater > 0h)
            EXPECT_GT(fs::last_write_time(installed()), fs::last_write_time(packaged()));
        else
            EXPECT_EQ(fs::last_write_time(installed()), baseTime());
    }
}

TEST_F(LevelDatabaseInstall, InstalledFileIsKeptWhenThePackagedOneIsGone) {
    makeDb(installed(), {{4, "1", "f", "1", "A", "1"}});
    EXPECT_EQ(SqliteManager().GetLevelData(4), record(1, "A", 1, 1));
}

TEST_F(LevelDatabaseInstall, MissingPackagedFileMakesWritesDoNothingAndReadsFail) {
    pal::log::Capture log;
    SqliteManager m;
    m.SetSqliteString(1, 2, "f", 3, "A");
    m.SetPoints(10, 1);
    EXPECT_FALSE(fs::exists(installed()));
    EXPECT_TRUE(log.contains(pal::LogLevel::Warning, "no packaged file"));
    EXPECT_THROW(m.GetLevelData(1), SqliteError);
    EXPECT_THROW(m.GetGroupingString(1), SqliteError);
    // The calls above already prove the throw, so this one looks only at the message.
    try {
        m.GetLevelData(1);
    } catch (const SqliteError& e) {
        EXPECT_NE(std::string(e.what()).find("could not be installed"), std::string::npos) << e.what();
    }
    // Checked again after the reads: opening a missing path with SQLite's create flag could have
    // left an empty file here.
    EXPECT_FALSE(fs::exists(installed()));
}

TEST_F(LevelDatabaseInstall, PackagedUrlIsFetchedOnceAndNeverReplaced) {
    pal::app::setAssetsPath("file://" + assets.string());
    makeDb(packaged(), {{1, "3", "f", "2", "A", "0"}});
    SqliteManager m;
    EXPECT_EQ(m.GetLevelData(1), record(3, "A", 2, 0));
    ASSERT_TRUE(fs::exists(installed()));

    // A packaged file inside a package has no time to compare: keep the copy.
    setTime(installed(), baseTime());
    makeDb(packaged(), {{1, "8", "f", "8", "B", "8"}});
    // An hour newer would replace the copy if the assets path were a plain folder, as the case
    // "newer" above shows.
    setTime(packaged(), baseTime() + 1h);
    EXPECT_EQ(m.GetLevelData(1), record(3, "A", 2, 0));
}

TEST_F(LevelDatabaseInstall, FailedFetchOfAPackagedUrlMakesTheDatabaseUnusable) {
    pal::app::setAssetsPath("file://" + assets.string());
    pal::log::Capture log;
    SqliteManager m;
    m.SetSqliteString(1, 2, "f", 3, "A");
    EXPECT_TRUE(log.contains(pal::LogLevel::Warning, "cannot fetch"));
    EXPECT_FALSE(fs::exists(installed()));
    EXPECT_THROW(m.GetLevelData(1), SqliteError);
}

TEST_F(LevelDatabaseInstall, CorruptDatabaseFileGivesSqlitesMessageNotACrash) {
    std::string junk(4096, 'x');
    // Exactly 20 characters replace 20, so the size stays 4096 bytes. The text covers the place of
    // SQLite's 16-byte header string, which is what gives SQLITE_NOTADB.
    junk.replace(0, 20, "definitely not SQL!!");
    ASSERT_TRUE(pal::files::writeAtomically(packaged(), junk.data(), junk.size()));

    SqliteManager m;
    try {
        m.GetLevelData(1);
        FAIL() << "a corrupt file must not read as a level";
    } catch (const SqliteError& e) {
        EXPECT_NE(std::string(e.what()).find("file is not a database"), std::string::npos) << e.what();
        // The low byte of an extended SQLite result code is the primary code, so the check holds
        // for either kind.
        EXPECT_EQ(e.code() & 0xff, SQLITE_NOTADB);
    }
    EXPECT_THROW(m.GetGroupingString(1), SqliteError);

    // Started only after the reads, so the count of 2 is one warning for each of the two writes.
    pal::log::Capture log;
    m.SetSqliteString(1, 2, "f", 3, "A");
    m.SetPoints(5, 1);
    EXPECT_EQ(log.count(pal::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.contains(pal::LogLevel::Warning, "file is not a database"));
}

// --- the four operations ----------------------------------------------------

TEST_F(LevelDatabaseManager, GetLevelDataReadsTheRow) {
    SqliteManager m;
    EXPECT_EQ(m.GetLevelData(1), record(0, "A", 1, 30));
    EXPECT_EQ(m.GetLevelData(5), record(2, "C", 3, 10));
}

TEST_F(LevelDatabaseManager, GetLevelDataOfAMissingIdReturnsTheZeroRecord) {
    dbData d = SqliteManager().GetLevelData(42);
    EXPECT_EQ(d.Cliff(), 0);
    EXPECT_EQ(d.Flips(), 0);
    EXPECT_EQ(d.Points(), 0);
    EXPECT_TRUE(d.Control().empty());
    EXPECT_EQ(d, dbData{});
}

TEST_F(LevelDatabaseManager, NullColumnsReadAsZeroAndNoTextWithoutAnError) {
    SqliteManager m;
    EXPECT_EQ(m.GetLevelData(2), record(1, "B", 2, 0));  // points never set
    // The read above has installed the file this opens. The temporary connection closes at the end
    // of the statement, before the manager reads again.
    RawDb(installed()).insertLevel({9, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    EXPECT_EQ(m.GetLevelData(9), dbData{});
}

TEST_F(LevelDatabaseManager, AnIntegerTooLargeForTheRecordIsARangeErrorNotAnotherNumber) {
    SqliteManager m;
    m.GetLevelData(1);  // installs the packaged file
    // 2^32 + 5 in an INTEGER column: cut to 32 bits it would read as 5.
    RawDb db(installed());
    db.exec("INSERT INTO LevelTable VALUES (9, 4294967301, 'f', 2, 'C', 1)");
    // Here -2^32 has only zeros in its low 32 bits, so cut short it would pass for points of 0.
    db.exec("INSERT INTO LevelTable VALUES (10, 1, 'f', 2, 'C', -4294967296)");
    for (const auto& [id, column] : {std::pair{9, "cliff"}, std::pair{10, "points"}}) {
        try {
            const dbData d = m.GetLevelData(id);
            ADD_FAILURE() << "level " << id << " read as cliff " << d.Cliff() << ", points " << d.Points();
        } catch (const SqliteError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string(column) + " of level " + std::to_string(id) +
                                                 " is out of range"),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST_F(LevelDatabaseManager, SetSqliteStringWritesARowWithoutPoints) {
    SqliteManager m;
    m.SetSqliteString(7, 3, "f", 4, "B");
    EXPECT_EQ(m.GetLevelData(7), record(3, "B", 4, 0));
    RawDb db(installed());
    EXPECT_EQ(db.rows("SELECT rotationType FROM LevelTable WHERE ID = 7"), std::vector<std::string>{"f"});
    // Asked through SQL because GetLevelData gives 0 both for NULL and for a stored 0.
    EXPECT_EQ(db.rows("SELECT points FROM LevelTable WHERE ID = 7"), std::vector<std::string>{"<null>"});
    // The decimal text went into an INTEGER column as an integer.
    EXPECT_EQ(db.rows("SELECT typeof(cliff) FROM LevelTable WHERE ID = 7"), std::vector<std::string>{"integer"});
}

TEST_F(LevelDatabaseManager, SetPointsSetsThePointsOfThatLevelOnly) {
    SqliteManager m;
    // Points come first and the ID second: level 2 gets 55 points.
    m.SetPoints(55, 2);
    EXPECT_EQ(m.GetLevelData(2), record(1, "B", 2, 55));
    EXPECT_EQ(m.GetLevelData(1), record(0, "A", 1, 30));

    pal::log::Capture log;
    m.SetPoints(1, 99);  // no such level: nothing to change, nothing wrong
    EXPECT_EQ(log.count(pal::LogLevel::Warning), 0u);
}

TEST_F(LevelDatabaseManager, DuplicateIdInsertFailsInsideSqliteAndReturnsQuietlyWithAWarning) {
    SqliteManager m;
    pal::log::Capture log;
    EXPECT_NO_THROW(m.SetSqliteString(5, 9, "r", 9, "A"));
    EXPECT_EQ(log.count(pal::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains(pal::LogLevel::Warning, "UNIQUE constraint failed: LevelTable.ID"));
    EXPECT_EQ(m.GetLevelData(5), record(2, "C", 3, 10));
}

TEST_F(LevelDatabaseManager, QuotesAndOtherSqlCharactersAreStoredAsTheyAre) {
    // Pasted into the SQL, a quote in this text would end the literal early and the rest would be
    // read as SQL; it has to come back as plain text.
    const std::string rotation = "it's \"f\"'); DROP TABLE LevelTable; --";
    // Holds each form of SQLite parameter mark, LIKE wildcards, comment signs and the two bytes of
    // a UTF-8 letter.
    const std::string control = "A' OR '1'='1 %_\\ ? ?1 :x @y $z; /* */ \n\t\xc3\xa9";
    SqliteManager m;
    m.SetSqliteString(11, 1, rotation, 2, control);
    EXPECT_EQ(m.GetLevelData(11).Control(), control);
    RawDb db(installed());
    EXPECT_EQ(db.rows("SELECT rotationType FROM LevelTable WHERE ID = 11"), std::vector<std::string>{rotation});
    EXPECT_EQ(db.rows("SELECT count(*) FROM LevelTable"), std::vector<std::string>{"4"});
}

TEST_F(LevelDatabaseManager, GetGroupingStringReadsTheArrangement) {
    SqliteManager m;
    EXPECT_EQ(m.GetGroupingString(1), "1,2,3");
    EXPECT_EQ(m.GetGroupingString(2), "");   // NULL arrangement
    EXPECT_EQ(m.GetGroupingString(77), "");  // no such row
}

// A database whose columns have no declared types keeps decimal text as text;
// the readers take it as well as integers, and the last of several rows wins.
TEST_F(LevelDatabaseManager, IntegerColumnsAreParsedFromTheirText) {
    // ID is not a key here, so two rows may share it.
    makeDb(installed(), {}, {},
           "CREATE TABLE LevelTable (ID INTEGER, cliff, rotationType, flips, control, points);"
           "CREATE TABLE WordsTable (ID INTEGER, arrangement);");
    // An hour later than the packaged file from the set-up, so the manager keeps this one instead
    // of installing over it.
    setTime(installed(), baseTime() + 1h);
    RawDb db(installed());
    db.insertLevel({3, " 2 ", "f", "+4", "A", "1"});
    db.insertLevel({3, "5", "f", "6", "B", "7"});
    // With no declared type the column keeps 3.0 as a REAL; a whole value like this must still
    // read as 3.
    db.exec("INSERT INTO LevelTable VALUES (4, 3.0, 'f', 2, 'C', NULL)");
    // This row and the next three are the refused forms: a word, a number above 2147483647, two
    // signs, and empty text, which unlike NULL is not 0.
    db.exec("INSERT INTO LevelTable VALUES (6, 'two', 'f', 2, 'C', NULL)");
    db.exec("INSERT INTO LevelTable VALUES (8, '99999999999', 'f', 2, 'C', NULL)");
    db.exec("INSERT INTO LevelTable VALUES (10, '+-1', 'f', 2, 'C', NULL)");
    db.exec("INSERT INTO LevelTable VALUES (12, '', 'f', 2, 'C', NULL)");
    // The 12 is stored as an integer and must still be returned as text.
    db.exec("INSERT INTO WordsTable VALUES (1, 'first'), (1, 'second'), (2, 12)");
    EXPECT_EQ(db.rows("SELECT typeof(cliff) FROM LevelTable WHERE ID = 3"), (std::vector<std::string>{"text", "text"}));

    SqliteManager m;
    EXPECT_EQ(m.GetLevelData(3), record(5, "B", 6, 7));
    EXPECT_EQ(m.GetLevelData(4), record(3, "C", 2, 0));
    EXPECT_EQ(m.GetGroupingString(1), "second");
    EXPECT_EQ(m.GetGroupingString(2), "12");
    for (int id : {6, 8, 10, 12}) {
        try {
            m.GetLevelData(id);
            ADD_FAILURE() << "level " << id << " has a cliff that is not an int";
        } catch (const SqliteError& e) {
            EXPECT_NE(std::string(e.what()).find("cliff"), std::string::npos) << e.what();
        }
    }
}
