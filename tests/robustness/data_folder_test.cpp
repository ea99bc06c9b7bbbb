// The data folder: one game at a time on it, and a folder of the player's own
// even when the environment names none.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/app/application.h"
#include "platform/app/data_folder_lock.h"
#include "platform/store/store_test_support.h"
#include "program_run.h"

namespace fs = std::filesystem;
using pal::app::DataFolderLock;

TEST(DataFolder, ASecondLaunchOnTheSameFolderSaysSoAndTouchesNothing) {
    store_test::TempFolder tmp;
    const fs::path data = tmp / "data";
    fs::create_directories(data);
    {
        // The first copy, still running.
        const DataFolderLock first(data);
        ASSERT_TRUE(first.held()) << first.error();
        const DataFolderLock again(data);
        EXPECT_FALSE(again.held());
        EXPECT_TRUE(again.alreadyRunning());

        const auto run = robustness::runProgram({"--headless", "--frames", "5", "--data-dir", data.string()});
        EXPECT_EQ(run.status, 3) << run.output;
        EXPECT_NE(run.output.find("already running with the data folder " + data.string()), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("(process " + std::to_string(::getpid()) + ")"), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(data / "prefs.sqlite"));
        EXPECT_FALSE(fs::exists(data / "LevelTable.json"));
    }
    // Once the first copy has gone, the folder is free again.
    const auto run = robustness::runProgram({"--headless", "--frames", "5", "--data-dir", data.string()});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::exists(data / "prefs.sqlite"));
}

namespace {
// Runs `body` in a child as a user with no entry in the user database, no
// HOME and no XDG_DATA_HOME; its return value is the child's exit status.
template <class Body>
int asHomelessUser(uid_t uid, const fs::path& tmpdir, Body body) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::unsetenv("HOME");
        ::unsetenv("XDG_DATA_HOME");
        ::setenv("TMPDIR", tmpdir.c_str(), 1);
        if (::setgid(uid) != 0 || ::setuid(uid) != 0) std::_Exit(77);
        std::_Exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(DataFolder, WithNoHomeAtAllTheGameUsesAPrivateFolderOrRefusesClearly) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to become a user with no home";
    store_test::TempFolder tmp;
    ::chmod(tmp.path().c_str(), 01777);
    constexpr uid_t kUid = 54321;  // no such user on a test machine
    const fs::path own = tmp / ("palomerra-" + std::to_string(kUid));

    const int chose = asHomelessUser(kUid, tmp.path(), [&] {
        std::string error;
        const auto path = pal::app::chooseDataPath(error);
        return path && *path == own / "palomerra" ? 0 : 1;
    });
    ASSERT_EQ(chose, 0);
    struct stat st {};
    ASSERT_EQ(::lstat(own.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kUid);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Someone else got there first: that folder is not used, and the reason is given.
    fs::remove_all(own);
    fs::create_directory(own);
    ::chmod(own.c_str(), 0777);
    const int refused = asHomelessUser(kUid, tmp.path(), [&] {
        std::string error;
        const auto path = pal::app::chooseDataPath(error);
        return !path && error.find(own.string() + " is not a private folder") != std::string::npos ? 0 : 1;
    });
    EXPECT_EQ(refused, 0);
}
