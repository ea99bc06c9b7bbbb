// The store's repair of a damaged file, from the player's side: a kill at any
// step of it loses no value; a damaged header constant, a table of another
// schema, a deleted data folder or a file far too large each come back with
// every value that was in them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/key_value_store.h"
#include "store_test_support.h"

using pal::KeyValueStore;
using store_test::TempFolder;
namespace fs = std::filesystem;

namespace {

void seed(const fs::path& file) {
    KeyValueStore store(file);
    store.setInt("Coins", 500);
    store.setInt("coins", 7);
    store.setFloat("Volume", 0.3f);
    store.setString("DiveType", "Head");
}

void expectSeeded(const KeyValueStore& store) {
    EXPECT_EQ(store.getInt("Coins"), 500);
    EXPECT_EQ(store.getInt("coins"), 7);
    EXPECT_EQ(store.getFloat("Volume"), 0.3f);
    EXPECT_EQ(store.getString("DiveType"), "Head");
}

void setByte(const fs::path& file, size_t at, char value) {
    std::string bytes = store_test::readBytes(file);
    bytes[at] = value;
    store_test::writeBytes(file, bytes);
}

// Opens the store in a child that the repair kills at `step`; true when it died there.
bool killedAt(const fs::path& file, const char* step) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("PALOMERRA_STORE_KILL_AT", step, 1);
        { KeyValueStore store(file); }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

class KillDuringRepair : public ::testing::TestWithParam<const char*> {};

TEST_P(KillDuringRepair, LosesNoValueAndTheNextLaunchHasThemAll) {
    TempFolder tmp;
    const auto file = tmp / "prefs.sqlite";
    seed(file);
    setByte(file, 0, 0);  // the magic text: SQLite calls it "not a database"
    ASSERT_TRUE(killedAt(file, GetParam())) << "the repair never reached the step";

    {
        KeyValueStore relaunched(file);
        expectSeeded(relaunched);
        EXPECT_TRUE(relaunched.persistent());
    }
    // The damaged copy is kept, and a second launch finds a sound file.
    EXPECT_EQ(store_test::keptFiles(file).size(), 1u);
    pal::log::Capture log;
    KeyValueStore again(file);
    expectSeeded(again);
    EXPECT_EQ(log.count(pal::LogLevel::Warning), 0u);
}

INSTANTIATE_TEST_SUITE_P(EachStep, KillDuringRepair, ::testing::Values("writing", "written", "moved", "renamed"),
                         [](const auto& info) { return std::string(info.param); });

TEST(KeyValueStoreRepair, AMissingFileIsMadeAgainFromTheNewestKeptCopy) {
    TempFolder tmp;
    const auto file = tmp / "prefs.sqlite";
    seed(file);
    {
        KeyValueStore store(file);
        store.setInt("Coins", 900);
    }
    fs::rename(file, fs::path(file) += ".corrupt-20270101T000000Z");
    seed(file);
    fs::rename(file, fs::path(file) += ".corrupt-20260101T000000Z");
    KeyValueStore store(file);
    EXPECT_EQ(store.getInt("Coins"), 900);
    EXPECT_TRUE(fs::exists(file));
}

// A repair file with its journal beside it was not finished: the missing
// file is made from the kept copy instead, with every value.
TEST(KeyValueStoreRepair, AnUnfinishedRepairFileIsPassedOverForTheKeptCopy) {
    TempFolder tmp;
    const auto file = tmp / "prefs.sqlite";
    seed(file);
    fs::rename(file, fs::path(file) += ".corrupt-20270101T000000Z");
    const auto repair = fs::path(file) += ".repair";
    store_test::rawExec(repair, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                                "WITHOUT ROWID; INSERT INTO prefs VALUES('Coins', 1, 5)");
    store_test::writeBytes(fs::path(repair) += "-journal", "an interrupted transaction");
    KeyValueStore store(file);
    expectSeeded(store);
    EXPECT_FALSE(fs::exists(repair));
}

// Every single-byte change of a byte that is the same in every store file.
TEST(KeyValueStoreRepair, ADamagedHeaderConstantLosesNoValue) {
    TempFolder tmp;
    const auto pristine = tmp / "pristine.sqlite";
    seed(pristine);
    const std::string bytes = store_test::readBytes(pristine);
    std::vector<size_t> constants;
    for (size_t at = 0; at < 24; ++at)
        if (at != 20) constants.push_back(at);  // byte 20, the reserved space, may differ between files
    const auto file = tmp / "prefs.sqlite";
    for (const size_t at : constants) {
        std::vector<int> values{0x00, 0xff, uint8_t(bytes[at]) ^ 0x01, uint8_t(bytes[at]) ^ 0x80};
        // The page size's high byte can also name another valid size, 512 to 32768.
        if (at == 16) values.insert(values.end(), {0x02, 0x04, 0x08, 0x20, 0x40});
        for (const int value : values) {
            if (char(value) == bytes[at]) continue;
            SCOPED_TRACE("byte " + std::to_string(at) + " = " + std::to_string(value));
            for (const auto& p : store_test::siblingsWith(file, "")) fs::remove(p);
            std::string damaged = bytes;
            damaged[at] = char(value);
            store_test::writeBytes(file, damaged);
            pal::log::Capture log;
            KeyValueStore store(file);
            expectSeeded(store);
        }
    }
}

struct ForeignSchema {
    const char* name;
    const char* table;
};

void PrintTo(const ForeignSchema& c, std::ostream* os) { *os << c.name; }

class ForeignSchemaFile : public ::testing::TestWithParam<ForeignSchema> {};

TEST_P(ForeignSchemaFile, IsMovedAsideAndItsValuesComeBackInATableOfOurs) {
    TempFolder tmp;
    const auto file = tmp / "prefs.sqlite";
    // The rows as the store writes them; a float is the double of a float.
    store_test::rawExec(file, std::string(GetParam().table) +
                                  "; INSERT INTO prefs(key, type, value) VALUES('Coins', 1, 500);"
                                  "INSERT INTO prefs(key, type, value) VALUES('Volume', 2, 0.30000001192092896);"
                                  "INSERT INTO prefs(key, type, value) VALUES('DiveType', 3, 'Head')");
    {
        pal::log::Capture log;
        KeyValueStore store(file);
        EXPECT_EQ(store.getInt("Coins"), 500);
        EXPECT_EQ(store.getFloat("Volume"), 0.3f);
        EXPECT_EQ(store.getString("DiveType"), "Head");
        EXPECT_TRUE(log.contains(pal::LogLevel::Warning, "is damaged"));
        EXPECT_EQ(store_test::keptFiles(file).size(), 1u);
        // What the foreign table would have refused or merged now lands.
        store.setInt("Coins", 5000);
        store.setInt("coins", 8);
        EXPECT_TRUE(store.commit());
    }
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.getInt("Coins"), 5000);
    EXPECT_EQ(reopened.getInt("coins"), 8);
    EXPECT_EQ(reopened.getFloat("Volume"), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ForeignSchemaFile,
    ::testing::Values(
        ForeignSchema{"Check", "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                               "value CHECK(typeof(value) != 'integer' OR value < 1000)) WITHOUT ROWID"},
        ForeignSchema{"TextValue",
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value TEXT) WITHOUT ROWID"},
        ForeignSchema{"NocaseKey", "CREATE TABLE prefs(key TEXT COLLATE NOCASE PRIMARY KEY NOT NULL, type INTEGER "
                                   "NOT NULL, value) WITHOUT ROWID"},
        ForeignSchema{"ExtraColumn", "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, "
                                     "note TEXT DEFAULT 'x') WITHOUT ROWID"},
        ForeignSchema{"MissingNotNull",
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER, value) WITHOUT ROWID"},
        ForeignSchema{"RowidTable", "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A TEXT value column turned every number the store wrote into its text; a
// number is taken back only from exactly that text, any other text of one is
// not the store's and is left out.
TEST(KeyValueStoreRepair, ATextValueColumnGivesBackOnlyTheNumbersTheStoreWrote) {
    TempFolder tmp;
    const auto file = tmp / "prefs.sqlite";
    store_test::rawExec(file,
                        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value TEXT) "
                        "WITHOUT ROWID; INSERT INTO prefs(key, type, value) VALUES"
                        "('Coins', 1, 500), ('Volume', 2, 0.30000001192092896), ('Level', 1, '007'),"
                        "('Gems', 1, ' 5'), ('Speed', 2, '0.30'), ('Pitch', 2, '1e0')");
    KeyValueStore store(file);
    EXPECT_EQ(store.getInt("Coins"), 500);
    EXPECT_EQ(store.getFloat("Volume"), 0.3f);
    for (const char* key : {"Level", "Gems", "Speed", "Pitch"}) EXPECT_FALSE(store.hasKey(key)) << key;
}

TEST(KeyValueStoreRepair, ADeletedDataFolderIsMadeAgainWithEveryValue) {
    TempFolder tmp;
    const auto folder = tmp / "data";
    const auto file = folder / "prefs.sqlite";
    {
        KeyValueStore store(file);
        store.setInt("Coins", 500);
        store.setString("DiveType", "Head");
        ASSERT_TRUE(store.commit());
        fs::remove_all(folder);
        store.setInt("Coins", 3560);
        pal::log::Capture log;
        EXPECT_TRUE(store.commit());
        EXPECT_TRUE(log.contains(pal::LogLevel::Warning, "was deleted or replaced"));
    }
    {
        KeyValueStore reopened(file);
        EXPECT_EQ(reopened.getInt("Coins"), 3560);
        EXPECT_EQ(reopened.getString("DiveType"), "Head");  // written before, not changed since
        // Deleted again, and nothing changes in the few frames before the player quits.
        EXPECT_FALSE(reopened.commit());
        fs::remove_all(folder);
        for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(reopened.commit());
    }
    {
        // Deleted while the game idles on: the file is back within about a
        // second of frames, before any quit, so a run killed later loses nothing.
        KeyValueStore idle(file);
        for (int frame = 0; frame < 3 * KeyValueStore::kGoneCheckCommits; ++frame) EXPECT_FALSE(idle.commit());
        fs::remove_all(folder);
        for (int frame = 0; frame <= KeyValueStore::kGoneCheckCommits; ++frame) idle.commit();
        ASSERT_TRUE(fs::exists(file));
        KeyValueStore reader(file);
        EXPECT_EQ(reader.getInt("Coins"), 3560);
        EXPECT_EQ(reader.getString("DiveType"), "Head");
    }
    KeyValueStore again(file);
    EXPECT_EQ(again.getInt("Coins"), 3560);
    EXPECT_EQ(again.getString("DiveType"), "Head");
}

// Another store file put in the place of the running game's (a copy brought
// back from a backup, say): what the player holds is written over it, and the
// keys only that file has join them. The journal the game's own file left
// beside the path is kept aside, not read into the new file.
TEST(KeyValueStoreRepair, AFileReplacedWhileTheGameRunsTakesEveryValueHeld) {
    TempFolder tmp;
    const auto file = tmp / "prefs.sqlite";
    const auto other = tmp / "other.sqlite";
    {
        KeyValueStore copy(other);
        copy.setInt("Coins", 1);
        copy.setInt("Level", 2);
        copy.setInt("Gems", 9);
    }
    {
        KeyValueStore store(file);
        store.setInt("Coins", 500);
        store.setInt("Level", 7);
        ASSERT_TRUE(store.commit());
        fs::rename(other, file);
        store.setInt("Level", 8);
        pal::log::Capture log;
        EXPECT_TRUE(store.commit());
        EXPECT_TRUE(log.contains(pal::LogLevel::Warning, "was deleted or replaced"));
        EXPECT_EQ(store.getInt("Coins"), 500);
        EXPECT_EQ(store.getInt("Level"), 8);
    }
    KeyValueStore after(file);
    EXPECT_EQ(after.getInt("Coins"), 500);
    EXPECT_EQ(after.getInt("Level"), 8);
    EXPECT_EQ(after.getInt("Gems"), 9);
    EXPECT_FALSE(store_test::siblingsWith(file, ".orphan-").empty()) << "the old file's journal is kept aside";
}

struct LargeFile {
    const char* name;
    std::function<void(const fs::path&)> grow;
};

void PrintTo(const LargeFile& c, std::ostream* os) { *os << c.name; }

class LargeStoreFile : public ::testing::TestWithParam<LargeFile> {};

TEST_P(LargeStoreFile, IsMovedAsideAndTheGamesKeysAreKept) {
    TempFolder tmp;
    const auto file = tmp / "prefs.sqlite";
    seed(file);
    GetParam().grow(file);
    ASSERT_GT(fs::file_size(file), KeyValueStore::kMaxFileBytes);
    {
        pal::log::Capture log;
        KeyValueStore store(file);
        expectSeeded(store);
        EXPECT_FALSE(store.hasKey("Big"));
        EXPECT_TRUE(log.contains(pal::LogLevel::Warning, "far larger than any store"));
    }
    const auto kept = store_test::keptFiles(file);
    ASSERT_EQ(kept.size(), 1u);
    fs::remove(kept[0]);  // bounded disk use: the big copy goes at once
    EXPECT_LT(fs::file_size(file), 1u << 20);
    KeyValueStore reopened(file);
    expectSeeded(reopened);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LargeStoreFile,
    ::testing::Values(
        // A valid file with a long run of empty space after its pages: sparse, so nothing is written.
        LargeFile{"SparseTail", [](const fs::path& f) { fs::resize_file(f, std::uintmax_t(400) << 20); }},
        // A row whose value is longer than any the game writes, which the
        // salvage must skip unread; then empty space past the bound.
        LargeFile{"LongValue",
                  [](const fs::path& f) {
                      store_test::rawExec(f, "INSERT INTO prefs VALUES('Big', 3, CAST(zeroblob(2 * 1048576) AS TEXT))");
                      fs::resize_file(f, std::uintmax_t(80) << 20);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
