// The store's file as a player's machine can leave it: a header SQLite will
// not write to, a file one byte short, a schema object that is not ours, or
// something other than a file in its place; and a disk that is full when the
// game starts. Each is named in a warning; a damaged file is kept aside; every
// value that can still be read is kept (none comes back wrong); and what the
// player does next reaches the disk.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "platform/core/log.h"
#include "platform/store/key_value_store.h"
#include "platform/store/store_test_support.h"

using pal::KeyValueStore;
using pal::LogLevel;
namespace fs = std::filesystem;

namespace {

struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    const char* warning;  // part of the warning that names the file
    bool keptAside;       // the file is moved aside and a fresh one made
    bool allKept;         // every value comes back as it was
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

void seed(const fs::path& file) {
    KeyValueStore store(file);
    store.setInt("Coins", 500);
    store.setInt("Level", 17);
    store.setString("diveType", "Head");
}

void setByte(const fs::path& file, size_t at, char value) {
    std::string bytes = store_test::readBytes(file);
    bytes[at] = value;
    store_test::writeBytes(file, bytes);
}

void replaceWith(const fs::path& file, const std::function<void()>& make) {
    fs::remove(file);
    make();
}

const Case kCases[] = {
    {"WriteVersionAboveTwo", [](const fs::path& f) { setByte(f, 18, 3); }, "cannot be written", true, true},
    {"OneByteShort",
     [](const fs::path& f) {
         const std::string bytes = store_test::readBytes(f);
         store_test::writeBytes(f, bytes.substr(0, bytes.size() - 1));
     },
     "not a whole number of", true, false},
    {"ForeignTrigger",
     [](const fs::path& f) {
         store_test::rawExec(f, "CREATE TRIGGER zero AFTER UPDATE ON prefs BEGIN "
                                "UPDATE prefs SET value = 0 WHERE key = 'Coins'; END");
     },
     "dropped the trigger 'zero'", false, true},
    {"ForeignView", [](const fs::path& f) { store_test::rawExec(f, "CREATE VIEW \"a\"\"b\" AS SELECT 1"); },
     "dropped the view 'a\"b'", false, true},
    {"ForeignIndex", [](const fs::path& f) { store_test::rawExec(f, "CREATE INDEX byValue ON prefs(value)"); },
     "dropped the index 'byValue'", false, true},
    {"Directory", [](const fs::path& f) { replaceWith(f, [&] { fs::create_directory(f); }); }, "is a directory",
     true, false},
    {"Fifo", [](const fs::path& f) { replaceWith(f, [&] { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }); },
     "is a FIFO", true, false},
    {"LinkToDevZero", [](const fs::path& f) { replaceWith(f, [&] { fs::create_symlink("/dev/zero", f); }); },
     "is a device", true, false},
};

class StoreFile : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(StoreFile, IsNamedKeptAsideWhenDamagedKeepsWhatCanBeReadAndSavesWhatComesNext) {
    const Case& c = GetParam();
    store_test::TempFolder tmp;
    const fs::path file = tmp / "prefs.sqlite";
    seed(file);
    c.damage(file);
    {
        pal::log::Capture log;
        KeyValueStore store(file);
        EXPECT_TRUE(store.persistent());
        EXPECT_TRUE(log.contains(LogLevel::Warning, file.string())) << "no warning names the file";
        EXPECT_TRUE(log.contains(LogLevel::Warning, c.warning)) << "no warning says " << c.warning;
        if (c.allKept) {
            EXPECT_EQ(store.getInt("Coins"), 500);
            EXPECT_EQ(store.getInt("Level"), 17);
            EXPECT_EQ(store.getString("diveType"), "Head");
        }
        // Kept or lost, never wrong.
        EXPECT_EQ(store.getInt("Coins", 500), 500);
        EXPECT_EQ(store.getInt("Level", 17), 17);
        store.setInt("Level", 18);
        store.setInt("Coins", 510);
    }
    pal::log::Capture log;
    KeyValueStore next(file);
    EXPECT_EQ(next.getInt("Level"), 18);
    EXPECT_EQ(next.getInt("Coins"), 510);
    EXPECT_EQ(log.count(LogLevel::Warning), 0u) << "the next run still finds fault";
    size_t kept = 0;
    for (const auto& p : store_test::siblingsWith(file, ".corrupt-"))
        if (!p.string().ends_with("-wal") && !p.string().ends_with("-shm")) ++kept;
    EXPECT_EQ(kept, c.keptAside ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, StoreFile, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoreFile, AShortFileKeepsTheRowsItStillHoldsWhole) {
    store_test::TempFolder tmp;
    const fs::path file = tmp / "prefs.sqlite";
    seed(file);
    const std::string bytes = store_test::readBytes(file);
    store_test::writeBytes(file, bytes.substr(0, bytes.size() - 1));
    pal::log::Capture log;
    KeyValueStore store(file);
    // The row whose last byte is gone is dropped; the others come back.
    EXPECT_EQ(store.getInt("Level"), 17);
    EXPECT_EQ(store.getString("diveType"), "Head");
    EXPECT_FALSE(store.hasKey("Coins") && store.getInt("Coins") != 500) << store.getInt("Coins");
}

namespace {
// Runs `body` in a child whose file size limit starts at zero, so that SQLite
// cannot write even a file's header, as on a full disk; `space(true)` brings
// the space back. The child's exit status is what `body` returns.
int withFullDisk(const std::function<int(const std::function<void(bool)>& space)>& body) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        auto space = [](bool back) {
            rlimit limit{back ? RLIM_INFINITY : 0, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        };
        space(false);
        std::_Exit(body(space));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(StoreFile, AFullDiskAtStartIsRetriedAndTheRunsProgressSaved) {
    store_test::TempFolder tmp;
    const fs::path file = tmp / "prefs.sqlite";
    const int status = withFullDisk([&](const auto& space) {
        int code = 0;
        {
            pal::log::Capture log;
            KeyValueStore store(file);
            if (store.persistent()) code = 10;
            store.setInt("Coins", 77);
            for (int frame = 0; frame < 100; ++frame) store.commit();
            space(true);
            store.setInt("Level", 4);
            int frames = 0;
            while (!store.persistent() && frames < 4 * KeyValueStore::kMaxRetryCommits) {
                store.commit();
                ++frames;
            }
            if (!store.persistent()) code = 11;
            if (store.pendingCount() != 0) code = 12;
        }
        return code;
    });
    ASSERT_EQ(status, 0) << "10: it opened a file it could not write; 11: it never retried; "
                            "12: it did not write what it held";
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.getInt("Coins"), 77);
    EXPECT_EQ(reopened.getInt("Level"), 4);
}

// However long the disk was full, saving starts again within about eight
// seconds of frames once there is room: the wait between two tries stops growing.
TEST(StoreFile, AStoreThatFailedForLongSavesSoonAfterSpaceComesBack) {
    store_test::TempFolder tmp;
    const fs::path file = tmp / "prefs.sqlite";
    const int status = withFullDisk([&](const auto& space) {
        KeyValueStore store(file);
        store.setInt("Coins", 42);
        for (int frame = 0; frame < 20 * KeyValueStore::kMaxRetryCommits; ++frame) store.commit();
        space(true);
        int frames = 0;
        while (!store.persistent() && frames <= KeyValueStore::kMaxRetryCommits) {
            store.commit();
            ++frames;
        }
        if (!store.persistent()) return 10;
        return store.pendingCount() == 0 ? 0 : 11;
    });
    ASSERT_EQ(status, 0) << "10: not saved within " << KeyValueStore::kMaxRetryCommits
                         << " frames of the space coming back; 11: what it held was not written";
    EXPECT_EQ(KeyValueStore(file).getInt("Coins"), 42);
}

// A damaged file on a full disk: it is moved aside, what could be read plays
// on in memory, and a run that ends before the disk has room says that its
// progress was not saved.
TEST(StoreFile, ADamagedFileOnAFullDiskIsPlayedFromMemoryAndNotCalledSaved) {
    store_test::TempFolder tmp;
    const fs::path file = tmp / "prefs.sqlite";
    seed(file);
    const std::string bytes = store_test::readBytes(file);
    store_test::writeBytes(file, bytes.substr(0, bytes.size() - 1));
    const int status = withFullDisk([&](const auto&) {
        {
            KeyValueStore store(file);
            if (store.getInt("Level") != 17) return 10;
            if (store.allSaved()) return 11;
        }
        return KeyValueStore::lostAtQuit() == file ? 0 : 12;
    });
    ASSERT_EQ(status, 0) << "10: the values that could be read are gone; 11: values held in memory only count as "
                            "saved; 12: the run did not say its progress was lost";
    EXPECT_EQ(store_test::keptFiles(file).size(), 1u) << "the damaged file is kept aside";
}

TEST(StoreFile, AStoreWaitingToRetrySavesWhenThePlayerQuits) {
    store_test::TempFolder tmp;
    const fs::path file = tmp / "prefs.sqlite";
    const int status = withFullDisk([&](const auto& space) {
        KeyValueStore store(file);
        store.setInt("Coins", 42);
        // Long enough for the wait between two tries to have grown to its longest.
        for (int frame = 0; frame < 2 * KeyValueStore::kMaxRetryCommits; ++frame) store.commit();
        space(true);
        return store.persistent() ? 10 : 0;
    });
    ASSERT_EQ(status, 0);
    EXPECT_EQ(KeyValueStore(file).getInt("Coins"), 42);
}
