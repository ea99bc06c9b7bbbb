// The data folder: one game at a time on it, a folder of the player's own
// even when the environment names none, and a clear stop where progress
// could not be kept or the lock not taken.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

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

namespace {
struct FolderCase {
    const char* name;
    std::vector<std::string> args;  // after --frames; "@" starts a path in the test's folder
    std::vector<std::string> env;
    int status;
    const char* message;
    std::function<void(const fs::path& folder)> make;
};
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

const std::string kLock = DataFolderLock::kFileName;
const FolderCase kFolderCases[] = {
    // Where the store cannot be kept, a headless run says so and plays nothing.
    {"DataFolderIsAFile", {"--headless", "--data-dir", "@data"}, {}, 2, "data is not a folder; progress will not be kept",
     [](const fs::path& f) { std::ofstream(f / "data") << "x"; }},
    {"DataFolderIsAFileWithNoDisplay", {"--data-dir", "@data"}, {}, 2, "data is not a folder; progress will not be kept",
     [](const fs::path& f) { std::ofstream(f / "data") << "x"; }},
    {"FileNamedWithControlCharacters", {"--headless", "--data-dir", "@da\nta\x1b[2J"}, {}, 2,
     "da\\x0ata\\x1b[2J is not a folder", [](const fs::path& f) { std::ofstream(f / "da\nta\x1b[2J") << "x"; }},
    {"HomeIsAFile", {"--headless"}, {"HOME=@data", "XDG_DATA_HOME"}, 2, "cannot be made: Not a directory",
     [](const fs::path& f) { std::ofstream(f / "data") << "x"; }},
    // Where the lock cannot be made in a writable folder, a second copy could
    // share the store: the game stops.
    {"LockIsADirectory", {"--headless", "--data-dir", "@data"}, {}, 3, "/.palomerra.lock: is a directory",
     [](const fs::path& f) { fs::create_directories(f / "data" / kLock); }},
    {"LockIsADanglingSymlink", {"--headless", "--data-dir", "@data"}, {}, 3, "/.palomerra.lock: is a symbolic link",
     [](const fs::path& f) {
         fs::create_directories(f / "data");
         fs::create_symlink(f / "nowhere", f / "data" / kLock);
     }},
    {"LockIsAFifo", {"--headless", "--data-dir", "@data"}, {}, 3, "/.palomerra.lock: is not a regular file",
     [](const fs::path& f) {
         fs::create_directories(f / "data");
         ::mkfifo((f / "data" / kLock).c_str(), 0600);
     }},
};
class DataFolderRefused : public ::testing::TestWithParam<FolderCase> {};

std::vector<std::string> inFolder(const std::vector<std::string>& words, const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& w : words) {
        const auto at = w.find('@');
        out.push_back(at == std::string::npos ? w : w.substr(0, at) + (folder / w.substr(at + 1)).string());
    }
    return out;
}
}  // namespace

TEST_P(DataFolderRefused, SaysWhyAndKeepsNothingThere) {
    const FolderCase& c = GetParam();
    store_test::TempFolder tmp;
    c.make(tmp.path());
    std::vector<std::string> args{"--frames", "3"};
    for (const auto& a : inFolder(c.args, tmp.path())) args.push_back(a);
    const auto run = robustness::runProgram(args, inFolder(c.env, tmp.path()), 30);
    EXPECT_FALSE(run.hung);
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    for (const char ch : run.output)
        EXPECT_TRUE(ch == '\n' || static_cast<unsigned char>(ch) >= 0x20) << "a raw control character in the output";
    if (c.status == 3) {
        EXPECT_EQ(run.output.find("playing on without the lock"), std::string::npos) << run.output;
    }
    EXPECT_FALSE(fs::exists(tmp / "data" / "prefs.sqlite"));
}

INSTANTIATE_TEST_SUITE_P(Table, DataFolderRefused, ::testing::ValuesIn(kFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataFolder, AFolderThePlayerCannotWriteStopsAHeadlessRun) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to become a user who cannot write the folder";
    store_test::TempFolder tmp;
    const fs::path data = tmp / "data";
    fs::create_directories(data);
    ::chmod(data.c_str(), 0555);
    const int status = asHomelessUser(54321, tmp.path(), [&] {
        const auto run = robustness::runProgram({"--headless", "--frames", "3", "--data-dir", data.string()}, {}, 30);
        const bool said = run.output.find("data cannot be written: Permission denied; progress will not be kept") !=
                          std::string::npos;
        return run.status == 2 && said ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(fs::exists(data / "prefs.sqlite"));
}

// A first run killed while it copied the level table leaves its temporary
// file: the next start removes it, and only what such a write leaves.
TEST(DataFolder, TemporaryFilesOfAnInterruptedCopyAreRemovedAtStart) {
    store_test::TempFolder tmp;
    const fs::path data = tmp / "data";
    fs::create_directories(data);
    const char* left[] = {".LevelTable.json.tmp123456", ".prefs.sqlite.tmp7"};
    const char* kept[] = {".LevelTable.json.tmpx", "LevelTable.json.tmp5", ".tmp12", "notes.txt"};
    for (const char* name : left) std::ofstream(data / name) << "{ half a table";
    for (const char* name : kept) std::ofstream(data / name) << "mine";
    const auto run = robustness::runProgram({"--headless", "--frames", "3", "--data-dir", data.string()});
    EXPECT_EQ(run.status, 0) << run.output;
    for (const char* name : left) EXPECT_FALSE(fs::exists(data / name)) << name;
    for (const char* name : kept) EXPECT_TRUE(fs::exists(data / name)) << name;
    EXPECT_TRUE(fs::exists(data / "LevelTable.json"));
}
