/*
 * Reads and patches the big-endian fields of an SQLite header held in memory, and checks a file on
 * disk against its own header. Reads go through one byte-assembling helper, and a page size counts
 * only if it passes one shared test. The size check returns an empty string both for a good file
 * and for one it cannot judge, so an empty result does not prove the file is a database.
 */
#include "platform/store/sqlite_header.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <system_error>

namespace pal::sqlite_header {
namespace {
constexpr size_t kHeaderSize = 100;
constexpr char kMagic[] = "SQLite format 3";  // with its NUL: 16 bytes

uint32_t be(std::string_view s, size_t at, size_t n) {
    uint32_t v = 0;
    // The cast keeps a byte above 0x7f from being sign-extended over the higher bytes.
    for (size_t i = 0; i < n; ++i) v = (v << 8) | uint8_t(s[at + i]);
    return v;
}

// A power of two shares no bit with the number below it: 4096 & 4095 is 0, but 1000 & 999 is 992.
bool allowed(uint64_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

uint32_t declaredPageSize(std::string_view image) {
    const uint32_t size = be(image, 16, 2) == 1 ? 65536u : be(image, 16, 2);
    return allowed(size) ? size : 0;
}
}  // namespace

uint32_t pageSize(std::string_view image) {
    if (image.size() < kHeaderSize || std::memcmp(image.data(), kMagic, sizeof kMagic) != 0) return 0;
    return declaredPageSize(image);
}

void restoreConstants(std::string& image) {
    std::memcpy(image.data(), kMagic, sizeof kMagic);
    image[18] = image[19] = 1;
    image[21] = 64;
    image[22] = image[23] = 32;
}

std::vector<uint32_t> pageSizeCandidates(std::string_view image) {
    std::vector<uint32_t> out;
    auto add = [&](uint64_t size) {
        if (allowed(size) && std::find(out.begin(), out.end(), size) == out.end()) out.push_back(uint32_t(size));
    };
    if (image.size() < kHeaderSize) return out;
    add(declaredPageSize(image));
    // For example, 40960 bytes with a count of 10 suggest 4096.
    if (const uint32_t pages = be(image, 28, 4); pages > 0 && image.size() % pages == 0) add(image.size() / pages);
    for (uint64_t size = 512; size <= 65536; size *= 2) add(size);
    return out;
}

void setPageSize(std::string& image, uint32_t size) {
    // 65536 does not fit in two bytes, so it is stored as 1, which declaredPageSize turns back.
    const uint32_t field = size == 65536 ? 1 : size;
    image[16] = char(field >> 8);
    image[17] = char(field & 0xff);
}

std::string sizeProblem(const std::filesystem::path& path) {
    // O_NONBLOCK keeps a FIFO at this path from blocking the open; the S_ISREG test then rejects
    // it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return {};
    struct stat st {};
    char header[kHeaderSize];
    const bool read = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                      ::pread(fd, header, kHeaderSize, 0) == ssize_t(kHeaderSize);
    ::close(fd);
    if (!read) return {};
    const std::string_view h(header, kHeaderSize);
    const uint32_t page = pageSize(h);
    if (page == 0) return {};
    const uint64_t size = uint64_t(st.st_size);
    if (size % page != 0)
        return "it is " + std::to_string(size) + " bytes long, not a whole number of its " + std::to_string(page) +
               "-byte pages";
    // The page count in the header is only kept up to date when the change
    // counter beside it matches; pages still in the -wal may lie beyond the end.
    const uint32_t pages = be(h, 28, 4);
    std::error_code ec;
    const auto walSize = std::filesystem::file_size(std::filesystem::path(path) += "-wal", ec);
    const bool walMayHoldPages = !ec && walSize > 0;
    // With 4096-byte pages and a count of 10, a file of 36864 bytes is reported as holding 9.
    if (be(h, 24, 4) == be(h, 92, 4) && !walMayHoldPages && size < uint64_t(pages) * page)
        return "it holds " + std::to_string(size / page) + " pages of the " + std::to_string(pages) +
               " its header counts";
    return {};
}

}  // namespace pal::sqlite_header
