/*
 * Writes go to a hidden temporary file in the destination's own folder, are synced, and are then
 * renamed over the destination. temporaryBeside makes those names and temporaryName recognises
 * them for removeLeftTemporaries, so the two must change together. Reads go through openRegular,
 * which checks the file type, and readAll, which adds the size bound; copyAtomically is a read
 * followed by such a write. Failures are reported by return value and text.
 */
#include "platform/app/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <string_view>

#include "platform/core/log.h"

namespace pal::files {
namespace {
constexpr std::string_view kTemporaryMark = ".tmp";

// The same folder is used because rename cannot cross file systems.
std::filesystem::path temporaryBeside(const std::filesystem::path& dest) {
    static std::mt19937_64 gen{std::random_device{}()};
    return dest.parent_path() /
           ("." + dest.filename().string() + std::string(kTemporaryMark) + std::to_string(gen() % 1000000));
}

// A name temporaryBeside gives: ".", a name, ".tmp", digits.
bool temporaryName(const std::string& name) {
    // The last mark counts, so a destination with ".tmp" in its own name is still recognised. At
    // least one character must stand between the dot and the mark: ".a.tmp7" has it at 2 and
    // passes, ".tmp7" has it at 0 and does not.
    const size_t mark = name.rfind(kTemporaryMark);
    if (!name.starts_with('.') || mark == std::string::npos || mark < 2) return false;
    const std::string_view digits = std::string_view(name).substr(mark + kTemporaryMark.size());
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
}
}  // namespace

void removeLeftTemporaries(const std::filesystem::path& folder) {
    std::error_code ec;
    // increment overwrites ec, so a file that could not be removed does not end the sweep; a
    // folder that cannot be opened or stepped through does.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // is_regular_file follows links, so a link to a regular file needs the second test to be
        // left alone.
        if (!temporaryName(name) || !it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        if (std::filesystem::remove(it->path(), ec))
            log::info("removed " + it->path().string() + ", left by a write that was cut short");
    }
}

bool writeAtomically(const std::filesystem::path& dest, const void* bytes, size_t size) {
    const auto tmp = temporaryBeside(dest);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log::warning("cannot write " + tmp.string() + ": " + std::strerror(errno));
        return false;
    }
    const char* p = static_cast<const char*>(bytes);
    size_t left = size;
    bool ok = true;
    while (left > 0) {
        // write may take fewer bytes than asked: if 4 of 10 go out, the next round offers the
        // other 6. EINTR means a signal came before any byte was taken, so the same bytes are
        // offered again.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= size_t(n);
    }
    // The data must reach the disk before the rename; otherwise a power loss could leave the new
    // name on incomplete content.
    if (ok && ::fsync(fd) != 0) ok = false;
    // Closed even after a failed write so the descriptor is not leaked. close can itself report a
    // late write error, which also stops the rename.
    if (::close(fd) != 0) ok = false;
    if (!ok || ::rename(tmp.c_str(), dest.c_str()) != 0) {
        log::warning("cannot write " + dest.string() + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool writeAtomically(const std::filesystem::path& dest, const std::vector<unsigned char>& bytes) {
    return writeAtomically(dest, bytes.data(), bytes.size());
}

bool copyAtomically(const std::filesystem::path& src, const std::filesystem::path& dest) {
    std::string content;
    if (!readAll(src, content)) {
        log::warning("cannot read " + src.string());
        return false;
    }
    return writeAtomically(dest, content.data(), content.size());
}

namespace {
std::string fileKind(mode_t mode) {
    if (S_ISDIR(mode)) return "is a directory";
    if (S_ISFIFO(mode)) return "is a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
    if (S_ISSOCK(mode)) return "is a socket";
    return "is not a regular file";
}

std::string mebibytes(size_t n) {
    // 4194304 gives "4 MiB", while 1500000 gives "1500000 bytes".
    return n % (size_t(1) << 20) == 0 ? std::to_string(n >> 20) + " MiB" : std::to_string(n) + " bytes";
}
}  // namespace

std::string notRegularReason(const std::filesystem::path& path) {
    struct stat st {};
    // A path that stat cannot examine gives no reason here either; opening it is what reports the
    // system's error.
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    return fileKind(st.st_mode);
}

std::string replaceProblem(const std::filesystem::path& path, const std::filesystem::path& keep) {
    std::error_code ec;
    // symlink_status does not follow links, so a link is refused even when it points to a regular
    // file.
    const auto type = std::filesystem::symlink_status(path, ec).type();
    if (type == std::filesystem::file_type::not_found) return {};
    if (type != std::filesystem::file_type::regular) return "it exists and is not a regular file";
    // Compares the files themselves, not the spelling of the paths, so another route to the same
    // file is caught too.
    if (!keep.empty() && std::filesystem::equivalent(path, keep, ec)) return "it is the script being played";
    return {};
}

// The type is checked on the open descriptor, so the file tested is the one read even if the path
// is changed meanwhile. The caller must close what it gets.
int openRegular(const std::filesystem::path& path, std::string& why) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        why = fileKind(st.st_mode);
    } else {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return fd;
    }
    ::close(fd);
    return -1;
}

bool readAll(const std::filesystem::path& path, std::string& out, std::string* why, size_t maxBytes) {
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    std::string reason;
    const int fd = openRegular(path, reason);
    if (fd < 0) return fail(std::move(reason));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        reason = std::strerror(errno);
    } else if (uint64_t(st.st_size) > maxBytes) {
        reason = "is larger than " + mebibytes(maxBytes);
    }
    std::string bytes;
    if (reason.empty()) {
        bytes.resize(size_t(st.st_size));
        size_t got = 0;
        // What the file held when it was opened; bytes appended since are not read.
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                reason = std::strerror(errno);
                break;
            }
            // The file shrank after its size was taken. That is no failure: the buffer is cut to
            // the bytes that were read.
            if (n == 0) break;
            got += size_t(n);
        }
        bytes.resize(got);
    }
    ::close(fd);
    if (!reason.empty()) return fail(std::move(reason));
    // Reached only on success, so a failed read leaves the caller's string as it was.
    out = std::move(bytes);
    return true;
}

}  // namespace pal::files
