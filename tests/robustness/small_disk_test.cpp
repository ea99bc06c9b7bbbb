// The game on a data folder that is nearly full: a 2 MiB tmpfs of its own.
// The store's journal stays small, so a long run of dives saves every value;
// a disk that fills up mid-run keeps the values in memory, tells the player,
// and saves them all once there is room again; and a run that quits with
// values it could not save says so in its exit status.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include "platform/store/key_value_store.h"
#include "platform/ui/player_notices.h"
#include "game_run.h"
#include "program_run.h"
#include "platform/store/store_test_support.h"

using pal::KeyValueStore;
namespace fs = std::filesystem;

namespace {

constexpr const char* kFullNotice = "Progress cannot be saved: the disk is full";
constexpr const char* kSavedNotice = "Progress is saved again";

// A 2 MiB tmpfs mounted in the test's folder, or a reason to skip.
class SmallDisk : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = tmp_ / "small";
        fs::create_directories(folder_);
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to mount a 2 MiB tmpfs";
        if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=2m") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }

    // Writes a file until the disk refuses more.
    void fill() {
        std::ofstream out(filler(), std::ios::binary);
        const std::string chunk(4096, 'x');
        while (out.write(chunk.data(), std::streamsize(chunk.size())) && out.flush()) {
        }
    }
    void freeSpace() { fs::remove(filler()); }
    fs::path filler() const { return folder_ / "filler"; }
    fs::path storeFile() const { return folder_ / "prefs.sqlite"; }

    store_test::TempFolder tmp_;
    fs::path folder_;
    bool mounted_ = false;
};

TEST_F(SmallDisk, ManyDivesKeepTheJournalSmallAndEveryValueLands) {
    std::uintmax_t largestWal = 0;
    {
        KeyValueStore store(storeFile());
        // A few thousand changing frames: coins, the level, a dive count per key.
        for (int frame = 1; frame <= 6000; ++frame) {
            store.setInt("Coins", frame * 10);
            store.setInt("Level", frame / 20);
            store.setInt("Dive" + std::to_string(frame % 40), frame);
            ASSERT_TRUE(store.commit()) << "frame " << frame;
            std::error_code ec;
            largestWal = std::max(largestWal, fs::file_size(fs::path(storeFile()) += "-wal", ec));
        }
    }
    EXPECT_LT(largestWal, 512u * 1024);
    KeyValueStore reopened(storeFile());
    EXPECT_EQ(reopened.getInt("Coins"), 60000);
    EXPECT_EQ(reopened.getInt("Level"), 300);
    for (int k = 0; k < 40; ++k) EXPECT_EQ(reopened.getInt("Dive" + std::to_string(k)), 5960 + k + (k == 0 ? 40 : 0));
}

TEST_F(SmallDisk, AFullDiskMidRunTellsThePlayerAndFreeingSpaceSavesEverything) {
    std::set<std::string> shown;
    int last = 0;
    {
        auto game = robustness::startGame(folder_);
        pal::Engine& engine = game->engine();
        auto frames = [&](int n, bool growing) {
            for (int i = 0; i < n; ++i) {
                ++last;
                game->store().setInt("Coins", last);
                // New rows make the file itself grow, which the journal cannot absorb.
                if (growing) game->store().setString("Note" + std::to_string(last), std::string(500, 'n'));
                engine.frame(robustness::kFrame);
                if (auto* notices = engine.findService<pal::PlayerNotices>())
                    if (!notices->showing().empty()) shown.insert(notices->showing());
            }
        };
        frames(10, false);
        EXPECT_TRUE(game->store().allSaved());
        fill();
        frames(KeyValueStore::kNoticeAfterCommits + 120, true);
        EXPECT_FALSE(game->store().allSaved());
        EXPECT_TRUE(shown.count(kFullNotice)) << "the player was not told";
        EXPECT_FALSE(shown.count(kSavedNotice));
        freeSpace();
        frames(400, false);
        EXPECT_TRUE(game->store().allSaved());
        EXPECT_TRUE(shown.count(kSavedNotice)) << "the player was not told that saving works again";
    }
    EXPECT_NE(KeyValueStore::lostAtQuit(), storeFile());
    KeyValueStore reopened(storeFile());
    EXPECT_EQ(reopened.getInt("Coins"), last);
    EXPECT_EQ(reopened.getString("Note" + std::to_string(20)), std::string(500, 'n'));
    EXPECT_EQ(reopened.getString("Note" + std::to_string(KeyValueStore::kNoticeAfterCommits + 120)),
              std::string(500, 'n'));
}

// A disk full before the game starts: no file can be made, the values stay
// in memory, and the player is told why, once saving has failed for about
// three seconds (a moment's stall shows nothing).
TEST_F(SmallDisk, ADiskFullAtStartTellsThePlayer) {
    fill();
    std::set<std::string> shown;
    int firstShown = 0;  // the frame the notice first showed
    {
        auto game = robustness::startGame(folder_);
        for (int frame = 1; frame <= KeyValueStore::kNoticeAfterCommits + 30; ++frame) {
            game->store().setInt("Coins", frame);
            game->engine().frame(robustness::kFrame);
            if (auto* notices = game->engine().findService<pal::PlayerNotices>())
                if (!notices->showing().empty()) {
                    shown.insert(notices->showing());
                    if (!firstShown) firstShown = frame;
                }
        }
        EXPECT_FALSE(game->store().allSaved());
    }
    EXPECT_TRUE(shown.count(kFullNotice)) << "the player was not told";
    EXPECT_GE(firstShown, KeyValueStore::kNoticeAfterCommits) << "told before saving had failed for long";
    EXPECT_EQ(KeyValueStore::lostAtQuit(), storeFile());
}

// An earlier run (an older game, or one killed before it checkpointed) left a
// journal of a megabyte behind; then the disk filled up. Cutting that journal
// is what makes room to save.
TEST_F(SmallDisk, ALargeJournalLeftBehindIsCutWhenTheDiskIsFull) {
    { KeyValueStore store(storeFile()); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile().c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr);
    for (int i = 0; i < 300; ++i) {
        const std::string sql = "INSERT OR REPLACE INTO prefs VALUES('Coins', 1, " + std::to_string(i) + ")";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    ASSERT_GT(fs::file_size(fs::path(storeFile()) += "-wal"), 1000000u);

    KeyValueStore store(storeFile());
    EXPECT_EQ(store.getInt("Coins"), 299);
    fill();
    store.setInt("Coins", 300);
    store.setString("DiveType", std::string(3000, 'h'));
    EXPECT_TRUE(store.commit());
    EXPECT_LT(fs::file_size(fs::path(storeFile()) += "-wal"), 512u * 1024);
}

TEST_F(SmallDisk, ARunThatQuitsWithValuesItCouldNotSaveSaysSoAndFails) {
    const fs::path script = tmp_ / "coins.script";
    std::ofstream(script) << "set pref Coins int 3060\nwait 1\n";
    const std::vector<std::string> args{"--headless", "--data-dir", folder_.string(), "--script", script.string()};
    const auto first = robustness::runProgram(args);
    ASSERT_EQ(first.status, 0) << first.output;

    fill();
    {
        // New rows, which need room that the disk does not have.
        std::ofstream out(script);
        out << "set pref Coins int 6620\n";
        for (int i = 0; i < 300; ++i) out << "set pref Note" << i << " string " << std::string(500, 'n') << "\n";
        out << "wait 1\n";
    }
    const auto full = robustness::runProgram(args);
    EXPECT_EQ(full.status, 4) << full.output;
    EXPECT_NE(full.output.find("could not be saved to " + storeFile().string()), std::string::npos) << full.output;

    freeSpace();
    KeyValueStore reopened(storeFile());
    EXPECT_EQ(reopened.getInt("Coins"), 3060);  // the last value that was saved, whole
}

}  // namespace
