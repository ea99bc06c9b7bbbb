#include "platform/app/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/core/log.h"

namespace pal::files {
namespace {
std::filesystem::path temporaryBeside(const std::filesystem::path& dest) {
    static std::mt19937_64 gen{std::random_device{}()};
    return dest.parent_path() / ("." + dest.filename().string() + ".tmp" + std::to_string(gen() % 1000000));
}
}  // namespace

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
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= size_t(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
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

bool readAll(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // In one read when the size is known (clips are megabytes); byte by byte
    // for anything that cannot tell its size.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size < (size_t(1) << 31)) {
        out.resize(size_t(size));
        in.read(out.data(), std::streamsize(size));
        out.resize(size_t(in.gcount()));
        if (in.eof() || in.bad()) return !in.bad();
        in.clear();
    } else {
        out.clear();
    }
    out.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace pal::files
