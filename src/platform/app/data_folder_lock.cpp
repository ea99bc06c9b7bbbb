/*
 * Takes an exclusive flock on a file in the data folder, all within the constructor: open, check
 * that it is a regular file, lock, then write this process's id into it. Each early return leaves
 * fd_ at -1 and the reason in error_, so held() is false. On success the open descriptor is the
 * lock, and the destructor gives it up by closing. The file stays behind, so its presence alone
 * does not mean a game is running.
 */
#include "platform/app/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pal::app {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const auto file = folder / kFileName;
    // Close-on-exec matters here: a program started from the game would otherwise inherit the
    // descriptor and keep the lock after the game ends.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        // Saved before lstat, which may overwrite errno.
        const int err = errno;
        struct stat st {};
        const bool there = ::lstat(file.c_str(), &st) == 0;
        const std::string what = there && S_ISDIR(st.st_mode)   ? "is a directory"
                                 : there && S_ISLNK(st.st_mode) ? "is a symbolic link"
                                 : there && !S_ISREG(st.st_mode) ? "is not a regular file"
                                                                  : std::strerror(err);
        error_ = "cannot make the lock file " + file.string() + ": " + what;
        return;
    }
    if (struct stat st {}; ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error_ = "cannot make the lock file " + file.string() + ": is not a regular file";
        ::close(fd);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        busy_ = err == EWOULDBLOCK;
        if (busy_) {
            char pid[32] = {};
            const ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
            std::string who = n > 0 ? std::string(pid, size_t(n)) : std::string();
            while (!who.empty() && (who.back() == '\n' || who.back() == ' ')) who.pop_back();
            const bool digits = !who.empty() && who.find_first_not_of("0123456789") == std::string::npos;
            error_ = "the game is already running with the data folder " + folder.string() +
                     (digits ? " (process " + who + ")" : std::string());
        } else {
            error_ = "cannot lock " + file.string() + ": " + std::strerror(err);
        }
        ::close(fd);
        return;
    }
    fd_ = fd;
    // The holder's process id, for the message a second run gives.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, since a shorter id would leave old digits behind: "99\n" written over
    // "12345\n" reads "99\n45\n".
    const bool noted = ::ftruncate(fd_, 0) == 0 && ::pwrite(fd_, pid.data(), pid.size(), 0) == ssize_t(pid.size());
    (void)noted;  // without it a second run's message only lacks the process id
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace pal::app
