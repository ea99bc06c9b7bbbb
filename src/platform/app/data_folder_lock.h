#pragma once
// One game per data folder. Two copies of the game on one folder would each
// write their own progress over the other's, so a run holds an advisory lock
// (flock) on a file in the folder for as long as it lives; a second run on
// the same folder sees the lock and stops before it touches anything.
#include <filesystem>
#include <string>

namespace pal::app {

class DataFolderLock {
public:
    static constexpr const char* kFileName = ".palomerra.lock";

    // Takes the lock on `folder` (which must exist). held() tells whether it
    // did; when not, error() says why, naming the running copy when there is one.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // True when the lock failed because another run holds it.
    bool alreadyRunning() const { return busy_; }
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    bool busy_ = false;
    std::string error_;
};

}  // namespace pal::app
