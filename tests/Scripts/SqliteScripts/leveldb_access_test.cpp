/*
 * Exercises SqliteDatabase directly, against a small packaged database made afresh for each test.
 * Constructing the object installs that file into the private data folder; each query or command
 * then opens a connection, runs one statement and closes again, also when it fails. The tests pin
 * down how values travel in and out, which statements are refused, and what happens when the
 * database file is absent. Exact row counts rely on the single level and single grouping row that
 * the fixture inserts.
 */
#include <gtest/gtest.h>

#include <string>

#include "Scripts/Sound/SqliteScripts/SqliteDatabase.h"
#include "leveldb_fixture.h"
#include "platform/core/log.h"

using namespace leveldb_test;

namespace {

class LevelDatabaseAccess : public Folders {
protected:
    // The base set-up goes first: it creates the folders that the packaged path points into.
    void SetUp() override {
        Folders::SetUp();
        makeDb(packaged(), {{1, "0", "f", "1", "A", "30"}}, {{1, "1"}});
    }
};

}  // namespace

TEST_F(LevelDatabaseAccess, QueryKeepsColumnOrderAndStorageClasses) {
    SqliteDatabase db("JumpLevels.sqlite");
    ASSERT_TRUE(db.CanExQuery());
    auto table = db.ExecuteQuery("SELECT 7 AS i, 2.5 AS r, 'text' AS t, x'00ff' AS b, NULL AS n");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Columns, (std::vector<std::string>{"i", "r", "t", "b", "n"}));
    ASSERT_EQ(table->Rows.size(), 1u);
    const DataRow& row = table->Rows[0];
    EXPECT_EQ(row["i"], SqliteValue(std::int64_t(7)));
    EXPECT_EQ(row["r"], SqliteValue(2.5));
    EXPECT_EQ(row["t"], SqliteValue(std::string("text")));
    EXPECT_EQ(row["b"], SqliteValue(SqliteBlob{0x00, 0xff}));
    // A NULL column and an absent one both read as null, so only has() tells them apart.
    EXPECT_TRUE(isNull(row["n"]));
    EXPECT_TRUE(row.has("n"));
    // A column the query did not return reads as nothing.
    EXPECT_FALSE(row.has("cliff"));
    EXPECT_TRUE(isNull(row["cliff"]));
    // The query opened its own connection and has closed it again, though the caller never called
    // Close.
    EXPECT_FALSE(db.IsOpen());
}

TEST_F(LevelDatabaseAccess, ParametersOfEveryKindAreBound) {
    SqliteDatabase db("JumpLevels.sqlite");
    // The last parameter is an empty blob. SQLite binds a blob with a null data pointer as NULL,
    // so typeof() checks that it still arrives as a blob of length zero.
    auto table = db.ExecuteQuery("SELECT ? AS a, ? AS b, ? AS c, ? AS d, ? AS e, typeof(?) AS f",
                                 {std::int64_t(-3), 0.25, std::string("it's"), SqliteBlob{1, 2}, std::monostate{},
                                  SqliteBlob{}});
    ASSERT_TRUE(table);
    const DataRow& row = table->Rows.at(0);
    EXPECT_EQ(row["a"], SqliteValue(std::int64_t(-3)));
    EXPECT_EQ(row["b"], SqliteValue(0.25));
    EXPECT_EQ(row["c"], SqliteValue(std::string("it's")));
    EXPECT_EQ(row["d"], SqliteValue(SqliteBlob{1, 2}));
    EXPECT_TRUE(isNull(row["e"]));
    EXPECT_EQ(row["f"], SqliteValue(std::string("blob")));
}

TEST_F(LevelDatabaseAccess, IntegersBeyondThirtyTwoBitsAreReadWhole) {
    SqliteDatabase db("JumpLevels.sqlite");
    // 4294967301 is 2^32 + 5 and would come back as 5 if it were cut to 32 bits. The second value
    // is the least 64-bit integer, and the bound one, 2^40, checks the way in as well.
    auto table = db.ExecuteQuery("SELECT 4294967301 AS big, -9223372036854775808 AS least, ? AS bound",
                                 {std::int64_t(1) << 40});
    ASSERT_TRUE(table);
    const DataRow& row = table->Rows.at(0);
    EXPECT_EQ(row["big"], SqliteValue(std::int64_t(4294967301)));
    EXPECT_EQ(row["least"], SqliteValue(INT64_MIN));
    EXPECT_EQ(row["bound"], SqliteValue(std::int64_t(1) << 40));
    EXPECT_EQ(sqliteText(row["big"]), "4294967301");
}

TEST_F(LevelDatabaseAccess, ValueTexts) {
    // NULL has no text at all, which differs from an empty text. A whole real loses its fraction,
    // so 3.0 gives "3", and a blob's bytes are taken as characters.
    EXPECT_EQ(sqliteText(std::monostate{}), std::nullopt);
    EXPECT_EQ(sqliteText(std::int64_t(-12)), "-12");
    EXPECT_EQ(sqliteText(3.0), "3");
    EXPECT_EQ(sqliteText(2.5), "2.5");
    EXPECT_EQ(sqliteText(std::string("x")), "x");
    EXPECT_EQ(sqliteText(SqliteBlob{'h', 'i'}), "hi");
}

TEST_F(LevelDatabaseAccess, ASecondOpenOnTheSameObjectIsAnError) {
    SqliteDatabase db("JumpLevels.sqlite");
    db.Open();
    EXPECT_TRUE(db.IsOpen());
    EXPECT_THROW(db.Open(), SqliteError);
    // ExecuteQuery opens the connection itself, so it fails in the same way while the caller holds
    // one open.
    EXPECT_THROW(db.ExecuteQuery("SELECT 1"), SqliteError);
    EXPECT_TRUE(db.IsOpen());  // the first connection is still the caller's
    db.Close();
    EXPECT_FALSE(db.IsOpen());
    EXPECT_TRUE(db.ExecuteQuery("SELECT 1"));
    // A second object on the same file has its own connection.
    db.Open();
    SqliteDatabase other("JumpLevels.sqlite");
    EXPECT_TRUE(other.ExecuteQuery("SELECT 1"));
}

TEST_F(LevelDatabaseAccess, FailuresCarrySqlitesMessageAndLeaveTheDatabaseClosed) {
    SqliteDatabase db("JumpLevels.sqlite");
    try {
        db.ExecuteQuery("SELECT * FROM NoSuchTable");
        FAIL();
    } catch (const SqliteError& e) {
        EXPECT_NE(std::string(e.what()).find("no such table: NoSuchTable"), std::string::npos) << e.what();
        EXPECT_EQ(e.code(), SQLITE_ERROR);
    }
    EXPECT_FALSE(db.IsOpen());
    try {
        // The text "1" becomes the integer 1 in the ID column and collides with the row from
        // SetUp.
        db.ExecuteNonQuery("INSERT INTO LevelTable (ID) VALUES (?)", {std::string("1")});
        FAIL();
    } catch (const SqliteError& e) {
        EXPECT_NE(std::string(e.what()).find("UNIQUE constraint failed: LevelTable.ID"), std::string::npos) << e.what();
        // The low byte of an extended SQLite result code is its primary code, so the mask accepts
        // whichever kind of constraint is reported.
        EXPECT_EQ(e.code() & 0xff, SQLITE_CONSTRAINT);
    }
    EXPECT_FALSE(db.IsOpen());
    EXPECT_THROW(db.ExecuteNonQuery("NOT SQL AT ALL"), SqliteError);
    EXPECT_FALSE(db.IsOpen());
    // The object still works after its errors.
    db.ExecuteNonQuery("INSERT INTO LevelTable (ID) VALUES (?)", {std::int64_t(2)});
    // The fixture's row 1 and the new row 2.
    EXPECT_EQ(db.ExecuteQuery("SELECT ID FROM LevelTable")->Rows.size(), 2u);
}

TEST_F(LevelDatabaseAccess, AStatementMustRunToCompletion) {
    SqliteDatabase db("JumpLevels.sqlite");
    // A SELECT stops at its first row instead of finishing, which a command that returns no rows
    // must treat as an error. The connection is closed all the same.
    EXPECT_THROW(db.ExecuteNonQuery("SELECT * FROM LevelTable"), SqliteError);
    EXPECT_FALSE(db.IsOpen());
}

TEST_F(LevelDatabaseAccess, MisusedStatementsAreErrorsAndRunNothing) {
    SqliteDatabase db("JumpLevels.sqlite");
    EXPECT_THROW(db.ExecuteNonQuery("DELETE FROM LevelTable WHERE ID = ?"), SqliteError);  // parameter missing
    // One value too many is refused just like one too few. Were it ignored, this statement would
    // empty the table.
    EXPECT_THROW(db.ExecuteNonQuery("DELETE FROM LevelTable", {std::int64_t(1)}), SqliteError);
    EXPECT_THROW(db.ExecuteNonQuery("DELETE FROM WordsTable; DELETE FROM LevelTable"), SqliteError);
    EXPECT_THROW(db.ExecuteNonQuery("  -- nothing\n"), SqliteError);
    // Both tables still hold their one row, so even the first DELETE of the two-statement text did
    // not run.
    EXPECT_EQ(db.ExecuteQuery("SELECT * FROM LevelTable")->Rows.size(), 1u);
    EXPECT_EQ(db.ExecuteQuery("SELECT * FROM WordsTable")->Rows.size(), 1u);
    // Trailing blanks, semicolons and comments are not a second statement.
    db.ExecuteNonQuery("UPDATE LevelTable SET points = ? ;  -- done\n", {std::string("5")});
    // The text "5" was bound, but the column's integer type turned it into the number 5.
    EXPECT_EQ(db.ExecuteQuery("SELECT points FROM LevelTable")->Rows.at(0)["points"], SqliteValue(std::int64_t(5)));
}

TEST_F(LevelDatabaseAccess, AnUnusableDatabaseRunsNothing) {
    fs::remove(packaged());
    // Captures from before the constructor runs, so warnings given during installation are counted
    // too.
    pal::log::Capture log;
    SqliteDatabase db("JumpLevels.sqlite");
    EXPECT_FALSE(db.CanExQuery());
    EXPECT_NO_THROW(db.ExecuteNonQuery("CREATE TABLE t (x)"));
    EXPECT_EQ(db.ExecuteQuery("SELECT 1"), std::nullopt);
    EXPECT_FALSE(fs::exists(installed()));
    EXPECT_GE(log.count(pal::LogLevel::Warning), 3u);
}

TEST_F(LevelDatabaseAccess, AnInstalledFileThatDisappearsIsAnOpenError) {
    SqliteDatabase db("JumpLevels.sqlite");
    // The constructor has already installed the copy, so the query meets a missing file and does
    // not install it again.
    fs::remove(installed());
    try {
        db.ExecuteQuery("SELECT 1");
        FAIL();
    } catch (const SqliteError& e) {
        EXPECT_NE(std::string(e.what()).find("unable to open database file"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(db.IsOpen());
    EXPECT_FALSE(fs::exists(installed()));  // no empty database made in its place
}
