/*
 * Maps a regular, non-empty file read-only and hands it out as a shared object that unmaps it when
 * the last owner lets go. The private constructor runs only after mmap has succeeded, so the
 * destructor can unmap without a check.
 */
#include "platform/app/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pal::files {

std::shared_ptr<const MappedFile> MappedFile::open(const std::filesystem::path& path, std::string& error) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    // Stays at MAP_FAILED if an earlier check fails, so one test after the chain covers every
    // failure.
    void* data = MAP_FAILED;
    if (::fstat(fd, &st) != 0)
        error = std::strerror(errno);
    else if (!S_ISREG(st.st_mode) || st.st_size <= 0)
        error = "not a file with contents";
    else if ((data = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0)) == MAP_FAILED)
        error = std::strerror(errno);
    ::close(fd);  // the mapping stays without the descriptor
    if (data == MAP_FAILED) return nullptr;
    // std::make_shared cannot reach the private constructor, hence the plain new.
    return std::shared_ptr<const MappedFile>(new MappedFile(static_cast<const unsigned char*>(data), size_t(st.st_size)));
}

MappedFile::~MappedFile() { ::munmap(const_cast<unsigned char*>(data_), size_); }

}  // namespace pal::files
