#pragma once
// A file mapped read-only into memory: the system reads its pages as they are
// first touched and may drop them again, so a long clip costs memory only for
// the part that has been played lately.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace pal::files {

class MappedFile {
public:
    // The whole file; null, with `error` set, when it cannot be mapped (missing, empty, unreadable).
    static std::shared_ptr<const MappedFile> open(const std::filesystem::path& path, std::string& error);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const unsigned char* data() const { return data_; }
    size_t size() const { return size_; }

private:
    MappedFile(const unsigned char* data, size_t size) : data_(data), size_(size) {}
    const unsigned char* data_;
    size_t size_;
};

}  // namespace pal::files
