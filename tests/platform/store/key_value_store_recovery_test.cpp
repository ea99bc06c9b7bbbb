// The key-value store on a bad file: corrupt files are moved aside and kept,
// bad rows are skipped, and a folder that cannot be written leaves a store
// that works in memory. None of it may crash or lose the kept file.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/key_value_store.h"
#include "store_test_support.h"

using pal::KeyValueStore;
using pal::LogLevel;
using store_test::TempFolder;
namespace fs = std::filesystem;

namespace {

// A fixed seed gives the same bytes on every run, since the standard defines the output of
// mt19937. A test can therefore build the expected content again instead of keeping a copy, as the
// one for a corrupt file in a read-only folder does. The cast keeps the low eight bits of each
// number.
std::string randomBytes(size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string out(n, '\0');
    for (char& c : out) c = char(gen());
    return out;
}

// One way for a file to be bad. `make` gets a path in a fresh folder and must leave the bad file
// there, closed, before the store opens it. Both flags default to false, so a case names them only
// when it needs them.
struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool withWal = false;  // also leave a -wal of random bytes beside it
    bool coinsReadable = false;  // its Coins row can still be read and must be kept
};

// The cases run from files that are no database at all to sound databases with the wrong tables.
// The Coins value is 900 wherever a case holds one, because the test reads that key with 900 as
// its default.
std::vector<BadFile> badFiles() {
    return {
        {"random bytes", [](const fs::path& f) { store_test::writeBytes(f, randomBytes(8192, 1)); }, true},
        {"a text file", [](const fs::path& f) { store_test::writeBytes(f, "Coins=900\nLevel=12\n"); }},
        {"a truncated store",
         [](const fs::path& f) {
             {
                 // The inner scope closes the store before its bytes are read, so the rows are in
                 // the main file by then. 400 values of 200 characters are 80000 bytes, well past
                 // the 16384 checked below, so the half that is left is a database cut off among
                 // its pages and not just a short header.
                 KeyValueStore full(f);
                 for (int i = 0; i < 400; ++i) full.setString("k" + std::to_string(i), std::string(200, 'a' + i % 26));
                 full.setInt("Coins", 900);
             }
             const std::string bytes = store_test::readBytes(f);
             ASSERT_GT(bytes.size(), 16384u);
             store_test::writeBytes(f, bytes.substr(0, bytes.size() / 2));
         }},
        {"a prefs table of another shape",
         [](const fs::path& f) { store_test::rawExec(f, "CREATE TABLE prefs(name TEXT, data BLOB)"); }},
        {"a prefs table whose key is not unique",
         [](const fs::path& f) {
             // SQLite reads this table without complaint, but nothing in it stops two rows from
             // sharing a key. Its row is sound, so the flags set withWal to false and
             // coinsReadable to true, and the test then insists that Coins is kept.
             store_test::rawExec(f, "CREATE TABLE prefs(key TEXT, type INTEGER, value);"
                                    "INSERT INTO prefs VALUES('Coins', 1, 900)");
         },
         false, true},
        {"another program's database", [](const fs::path& f) { store_test::rawExec(f, "CREATE TABLE scores(x)"); }},
    };
}

// For use inside the lambdas given to runAsPlayer, whose int result is the status the test
// compares with 0. A failed check prints its condition and returns 1 from the lambda. The do-while
// makes the macro a single statement that takes a semicolon.
#define CHILD_CHECK(cond)                                                              \
    do {                                                                               \
        if (!(cond)) {                                                                 \
            std::fprintf(stderr, "child check failed, line %d: %s\n", __LINE__, #cond); \
            return 1;                                                                  \
        }                                                                              \
    } while (0)

}  // namespace

TEST(KeyValueStoreRecovery, AnUnreadableFileIsMovedAsideAndKeptAndPlayGoesOnWithWhatCanStillBeRead) {
    for (const auto& bad : badFiles()) {
        SCOPED_TRACE(bad.name);
        TempFolder tmp;
        const auto file = tmp / "prefs.sqlite";
        bad.make(file);
        // `+=` adds text to the last part of the path, where `/` would add a new part. It changes
        // the path it is called on, so it works on a copy and `file` keeps its name.
        if (bad.withWal) store_test::writeBytes(fs::path(file) += "-wal", randomBytes(4096, 2));
        // Both originals must be read before the store is opened, because opening moves the files
        // away.
        const std::string original = store_test::readBytes(file);
        const std::string originalWal = store_test::readBytes(fs::path(file) += "-wal");

        {
            pal::log::Capture log;
            KeyValueStore store(file);
            EXPECT_TRUE(store.persistent());
            // A row is kept as it was written or not at all.
            EXPECT_TRUE(store.hasKey("Coins") || !bad.coinsReadable);
            // The default equals the value the bad files held, so this passes whether the row was
            // recovered or lost. It fails only when some other number comes back.
            EXPECT_EQ(store.getInt("Coins", 900), 900);

            const auto kept = store_test::keptFiles(file);
            // This has to stop the test on failure, because kept[0] is used from here on.
            ASSERT_EQ(kept.size(), 1u);
            // Compared as a whole: a dump of random bytes helps nobody.
            EXPECT_TRUE(store_test::readBytes(kept[0]) == original) << "the kept file differs";
            if (bad.withWal) {
                EXPECT_TRUE(store_test::readBytes(fs::path(kept[0]) += "-wal") == originalWal)
                    << "the kept -wal differs";
            }
            // With exactly one warning, the two phrases checked next must both stand in the same
            // message.
            EXPECT_EQ(log.count(LogLevel::Warning), 1u);
            EXPECT_TRUE(log.contains(LogLevel::Warning, file.string() + " is damaged"));
            EXPECT_TRUE(log.contains(LogLevel::Warning, "moved it aside to " + kept[0].string()));

            // 1 differs from 900 and from an absent key, so there is always a change for the
            // commit to write.
            store.setInt("Coins", 1);
            EXPECT_TRUE(store.commit());
        }
        // The second opening must find a sound file: the new value is there, no second copy
        // appears and nothing is warned about.
        pal::log::Capture log;
        KeyValueStore reopened(file);
        EXPECT_EQ(reopened.getInt("Coins"), 1);
        EXPECT_EQ(store_test::keptFiles(file).size(), 1u);
        EXPECT_EQ(log.count(LogLevel::Warning), 0u);
    }
}

// A copy kept from an earlier damage is never overwritten by the next one,
// in the same second too.
TEST(KeyValueStoreRecovery, ADamagedFileNeverTakesTheNameOfACopyKeptBefore) {
    TempFolder tmp;
    const auto file = tmp / "prefs.sqlite";
    std::vector<std::pair<fs::path, std::string>> earlier;
    const std::time_t now = std::time(nullptr);
    // The clock may tick between this call and the moment the store names its copy. Taking the
    // names of this second and the next makes a clash likely either way. The stamp is in UTC, and
    // with a four-digit year it has 16 characters.
    for (const std::time_t when : {now, now + 1}) {
        std::tm tm{};
        gmtime_r(&when, &tm);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
        earlier.emplace_back(fs::path(file) += std::string(".corrupt-") + stamp, std::string("kept at ") + stamp);
        store_test::writeBytes(earlier.back().first, earlier.back().second);
    }
    store_test::writeBytes(file, randomBytes(4096, 5));
    { KeyValueStore store(file); }
    for (const auto& [path, bytes] : earlier) EXPECT_EQ(store_test::readBytes(path), bytes) << path;
    // The two copies made above plus the one from this damage.
    EXPECT_EQ(store_test::keptFiles(file).size(), 3u);
}

TEST(KeyValueStoreRecovery, AnEmptyFileIsANewStoreNotACorruptOne) {
    TempFolder tmp;
    const auto file = tmp / "prefs.sqlite";
    // SQLite takes a file of zero bytes as a new, empty database, so there is nothing to move
    // aside.
    store_test::writeBytes(file, "");
    pal::log::Capture log;
    {
        KeyValueStore store(file);
        EXPECT_TRUE(store.persistent());
        // No commit follows: the value reaches the file when the store is destroyed at the end of
        // this scope.
        store.setInt("Level", 3);
    }
    EXPECT_EQ(KeyValueStore(file).getInt("Level"), 3);
    EXPECT_TRUE(store_test::keptFiles(file).empty());
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

// The player deleted the store file to start afresh, and its journal stayed
// behind: the fresh store starts from nothing and keeps that journal aside.
TEST(KeyValueStoreRecovery, AJournalLeftWithoutItsFileIsKeptAsideNotReadIntoTheFreshStore) {
    TempFolder tmp;
    const auto file = tmp / "prefs.sqlite";
    const auto wal = std::filesystem::path(file) += "-wal";
    {
        KeyValueStore store(file);
        store.setInt("Coins", 900);
        ASSERT_TRUE(store.commit());
        // The copy must be made while the store is still open, because SQLite normally removes the
        // -wal when the last connection closes. It gets another name so that closing the store
        // does not touch it.
        fs::copy_file(wal, tmp / "journal");  // as a run killed after this commit leaves it
    }
    fs::remove(file);
    fs::rename(tmp / "journal", wal);
    pal::log::Capture log;
    {
        KeyValueStore fresh(file);
        EXPECT_TRUE(fresh.persistent());
        // The journal holds the committed Coins, so finding the key here would mean that SQLite
        // had replayed it.
        EXPECT_FALSE(fresh.hasKey("Coins"));
        EXPECT_TRUE(log.contains(LogLevel::Warning, "had no database"));
        fresh.setInt("Level", 1);
    }
    // Opened once more to show that the old journal is not picked up later either, and that it was
    // set aside just once.
    KeyValueStore reopened(file);
    EXPECT_FALSE(reopened.hasKey("Coins"));
    EXPECT_EQ(reopened.getInt("Level"), 1);
    EXPECT_EQ(store_test::siblingsWith(file, ".orphan-").size(), 1u);
}

TEST(KeyValueStoreRecovery, RowsOfAnUnknownTypeOrTheWrongStorageClassAreSkippedWithAWarning) {
    TempFolder tmp;
    const auto file = tmp / "prefs.sqlite";
    {
        KeyValueStore store(file);
        store.setInt("Coins", 40);
        store.setFloat("isJSONLoaded", 1.0f);
        store.setString("diveType", "Head");
    }
    // The rows go in behind the store's back, once it is closed. The type codes are 1 for int, 2
    // for float and 3 for string. 4294967296 is 2^32, one past what 32 bits can hold, and would
    // become 0 if it were simply cut down to an int.
    store_test::rawExec(file,
                        "INSERT INTO prefs VALUES"
                        "('unknownType', 9, 1), ('intAsText', 1, 'five'), ('intTooBig', 1, 4294967296),"
                        "('floatAsNull', 2, NULL), ('floatAsText', 2, '1.5'), ('stringAsBlob', 3, x'00'),"
                        "('typeAsText', 'int', 1)");
    const char* skipped[] = {"unknownType", "intAsText",    "intTooBig", "floatAsNull",
                             "floatAsText", "stringAsBlob", "typeAsText"};

    pal::log::Capture log;
    KeyValueStore store(file);
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(store_test::keptFiles(file).empty());
    EXPECT_EQ(store.getInt("Coins"), 40);
    EXPECT_EQ(store.getFloat("isJSONLoaded"), 1.0f);
    EXPECT_EQ(store.getString("diveType"), "Head");
    // One warning for each of the seven rows, and the loop below finds each key named in quotes.
    EXPECT_EQ(log.count(LogLevel::Warning), std::size(skipped));
    for (const char* key : skipped) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(store.hasKey(key));
        EXPECT_EQ(store.getInt(key, -3), -3);
        EXPECT_TRUE(log.contains(LogLevel::Warning, std::string("'") + key + "'"));
    }
    // Writing such a key replaces its row.
    store.setInt("unknownType", 5);
    EXPECT_TRUE(store.commit());
    // A second store reads the file while the first is still open, so it sees only what the commit
    // wrote.
    EXPECT_EQ(KeyValueStore(file).getInt("unknownType"), 5);
}

TEST(KeyValueStoreRecovery, AFolderThatCannotBeWrittenGivesAStoreInMemory) {
    TempFolder tmp;
    const auto folder = tmp / "readonly";
    fs::create_directories(folder);
    store_test::makeReadOnlyForPlayer(tmp.path(), folder);
    const auto file = folder / "prefs.sqlite";

    const int status = store_test::runAsPlayer([&] {
        // The folder's parents may shut this user out, which says nothing about the store. The
        // special status turns that into a skipped test rather than a failed one.
        if (::access(folder.c_str(), R_OK | X_OK) != 0) return store_test::kCannotReach;
        // Confirms the premise: if the folder could be written after all, the checks below would
        // prove nothing.
        CHILD_CHECK(::access(folder.c_str(), W_OK) != 0);
        pal::log::Capture log;
        {
            KeyValueStore store(file);
            CHILD_CHECK(!store.persistent());
            store.setInt("Coins", 60);
            store.setString("diveType", "Legs");
            CHILD_CHECK(store.getInt("Coins") == 60);
            CHILD_CHECK(store.getString("diveType") == "Legs");
            CHILD_CHECK(!store.commit());
        }
        // Counted after the store is gone, so the refused commit and the closing of the store must
        // not add warnings to the first.
        CHILD_CHECK(log.count(LogLevel::Warning) == 1);
        CHILD_CHECK(log.contains(LogLevel::Warning, "cannot create " + file.string()));
        CHILD_CHECK(!fs::exists(file));
        return 0;
    });
    if (status == store_test::kCannotReach) GTEST_SKIP() << "the unprivileged user cannot reach " << folder;
    EXPECT_EQ(status, 0);
}

TEST(KeyValueStoreRecovery, AStoreInAFolderThatCannotBeWrittenIsStillRead) {
    TempFolder tmp;
    const auto folder = tmp / "readonly";
    const auto file = folder / "prefs.sqlite";
    fs::create_directories(folder);
    {
        KeyValueStore store(file);
        store.setInt("Coins", 250);
        store.setString("control", "B");
    }
    store_test::makeReadOnlyForPlayer(tmp.path(), folder);
    // Taken before the child runs, to show afterwards that its change of Coins from 250 to 300
    // stayed in memory.
    const std::string before = store_test::readBytes(file);

    const int status = store_test::runAsPlayer([&] {
        if (::access(folder.c_str(), R_OK | X_OK) != 0) return store_test::kCannotReach;
        pal::log::Capture log;
        {
            KeyValueStore store(file);
            CHILD_CHECK(!store.persistent());
            CHILD_CHECK(store.getInt("Coins") == 250);
            CHILD_CHECK(store.getString("control") == "B");
            store.setInt("Coins", 300);
            CHILD_CHECK(store.getInt("Coins") == 300);
            CHILD_CHECK(!store.commit());
        }
        CHILD_CHECK(log.count(LogLevel::Warning) == 1);
        CHILD_CHECK(log.contains(LogLevel::Warning, file.string() + " can be read but not written"));
        return 0;
    });
    if (status == store_test::kCannotReach) GTEST_SKIP() << "the unprivileged user cannot reach " << folder;
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(store_test::readBytes(file) == before) << "the file was changed";
    EXPECT_TRUE(store_test::keptFiles(file).empty());
}

// Another program holds the file when the game starts: the store plays on in
// memory and opens the file a few frames after it is let go. What the player
// did meanwhile wins; the keys only the file held join.
TEST(KeyValueStoreRecovery, AFileHeldByAnotherProgramAtStartIsOpenedLaterAndThePlayersChangesWin) {
    TempFolder tmp;
    const auto file = tmp / "prefs.sqlite";
    {
        KeyValueStore store(file);
        store.setInt("Coins", 100);
        store.setInt("Level", 3);
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still lets others read. The exclusive locking mode shuts
    // out readers too, so the store cannot even load its values.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        pal::log::Capture log;
        KeyValueStore store(file);
        EXPECT_FALSE(store.persistent());
        EXPECT_TRUE(log.contains(LogLevel::Warning, "cannot open " + file.string() + " now"));
        store.setInt("Coins", 150);
        EXPECT_FALSE(store.commit());
        // In this locking mode the lock outlives the transaction, so the holder must also close
        // its connection before the store can get in.
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        // The store tries the file again from within commit(), so each turn stands for one frame.
        // The bound of eight keeps the test from hanging if the file is never opened.
        for (int frame = 0; frame < 8 && !store.persistent(); ++frame) store.commit();
        ASSERT_TRUE(store.persistent());
        // Nothing is pending once the file is open, so the 150 set in the meantime has been
        // written over the 100 in the file. Level was never set here and comes from the file.
        EXPECT_EQ(store.pendingCount(), 0u);
        EXPECT_EQ(store.getInt("Coins"), 150);
        EXPECT_EQ(store.getInt("Level"), 3);
    }
    KeyValueStore after(file);
    EXPECT_EQ(after.getInt("Coins"), 150);
    EXPECT_EQ(after.getInt("Level"), 3);
}

TEST(KeyValueStoreRecovery, ACorruptFileInAFolderThatCannotBeWrittenIsLeftAlone) {
    TempFolder tmp;
    const auto folder = tmp / "readonly";
    const auto file = folder / "prefs.sqlite";
    fs::create_directories(folder);
    store_test::writeBytes(file, randomBytes(4096, 3));
    store_test::makeReadOnlyForPlayer(tmp.path(), folder);

    const int status = store_test::runAsPlayer([&] {
        if (::access(folder.c_str(), R_OK | X_OK) != 0) return store_test::kCannotReach;
        pal::log::Capture log;
        {
            KeyValueStore store(file);
            CHILD_CHECK(!store.persistent());
            // Nothing can be read from random bytes, so the default passed comes back.
            CHILD_CHECK(store.getInt("Coins", 5) == 5);
            store.setInt("Coins", 6);
            CHILD_CHECK(store.getInt("Coins") == 6);
        }
        CHILD_CHECK(log.count(LogLevel::Warning) == 1);
        // Renaming a file needs write permission on its folder, so here the damaged file has to
        // stay where it is.
        CHILD_CHECK(log.contains(LogLevel::Warning, "cannot be moved aside"));
        return 0;
    });
    if (status == store_test::kCannotReach) GTEST_SKIP() << "the unprivileged user cannot reach " << folder;
    EXPECT_EQ(status, 0);
    // The same size and seed give back the very bytes written at the start.
    EXPECT_TRUE(store_test::readBytes(file) == randomBytes(4096, 3)) << "the file was changed";
    EXPECT_TRUE(store_test::keptFiles(file).empty());
}
