#pragma once
// Helpers for the key-value store tests: a private folder per test, raw file
// and SQLite access to craft or inspect a store file, and a child process for
// checks that need a user without root's override of file permissions.
#include <gtest/gtest.h>
#include <grp.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace store_test {
namespace fs = std::filesystem;

// A fresh folder under the test temp dir, named after the test and the process
// (ctest runs tests in parallel), removed with everything in it at the end.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> serial{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "palomerra-kvs-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
        if (info) name += std::string("-") + info->test_suite_name() + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = fs::path(::testing::TempDir()) / name;
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        // Read-only folders inside must be writable again before they can be emptied.
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

inline std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// Counts the commit frames of the current generation of a WAL file, read from
// the file itself: a witness of how many transactions reached the disk that
// does not depend on the store's own counting.
inline int walCommits(const fs::path& db) {
    const std::string wal = readBytes(fs::path(db) += "-wal");
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(wal[at])) << 24) | (uint32_t(uint8_t(wal[at + 1])) << 16) |
               (uint32_t(uint8_t(wal[at + 2])) << 8) | uint32_t(uint8_t(wal[at + 3]));
    };
    if (wal.size() < 32) return 0;
    const uint32_t pageSize = be32(8), salt1 = be32(16), salt2 = be32(20);
    int commits = 0;
    for (size_t at = 32; at + 24 + pageSize <= wal.size(); at += 24 + pageSize) {
        if (be32(at + 8) != salt1 || be32(at + 12) != salt2) break;  // a frame of an older generation
        if (be32(at + 4) != 0) ++commits;                             // "database size after commit"
    }
    return commits;
}

// Runs SQL on the file with a connection of the test's own, not the store's.
inline void rawExec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "") << "\n" << sql;
    sqlite3_free(err);
    sqlite3_close(db);
}

// The names beside `file` that start with its name followed by `infix`.
inline std::vector<fs::path> siblingsWith(const fs::path& file, const std::string& infix) {
    std::vector<fs::path> out;
    const std::string prefix = file.filename().string() + infix;
    for (const auto& e : fs::directory_iterator(file.parent_path()))
        if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// The kept files: "<name>.corrupt-<time>" without the -wal / -shm companions.
inline std::vector<fs::path> keptFiles(const fs::path& file) {
    std::vector<fs::path> out;
    for (const auto& p : siblingsWith(file, ".corrupt-")) {
        const std::string name = p.filename().string();
        if (!name.ends_with("-wal") && !name.ends_with("-shm")) out.push_back(p);
    }
    return out;
}

// Runs `body` in a forked child and returns its exit status (0 = pass). As
// root, the child first becomes the unprivileged user "nobody", so that folder
// permissions bind it as they bind a player. The body reports a failure by
// returning non-zero after printing what went wrong to stderr.
inline int runAsPlayer(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        int status = 0;
        if (::geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) status = 100;
        }
        if (status == 0) status = body();
        std::fflush(nullptr);
        ::_exit(status);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// Child exit status for "the unprivileged user cannot reach the test folder at
// all" (a temp dir that others may not enter): the test is skipped, not failed.
inline constexpr int kCannotReach = 77;

// Opens `top` (the test's folder) to others and makes `folder` inside it, and
// every file in it, read-only for everyone but root.
inline void makeReadOnlyForPlayer(const fs::path& top, const fs::path& folder) {
    using p = fs::perms;
    const auto rx = p::owner_read | p::owner_exec | p::group_read | p::group_exec | p::others_read | p::others_exec;
    fs::permissions(top, rx | p::owner_write, fs::perm_options::replace);
    for (const auto& e : fs::directory_iterator(folder))
        fs::permissions(e.path(), p::owner_read | p::group_read | p::others_read, fs::perm_options::replace);
    fs::permissions(folder, rx, fs::perm_options::replace);
}

}  // namespace store_test
