#pragma once
// Turns a run of frame pictures into an animated WebP on a worker thread, so
// the game keeps its frame rate while a clip is made. Frames are scaled down
// to the clip's size as they are encoded; at most kQueued frames wait at once
// (push() says when the queue is full, and the caller offers the frame again
// later). finish() encodes what is left and writes the file whole or not at
// all (a temporary name beside it, then a rename).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/texture2d.h"

namespace replay {

class ClipEncoder {
public:
    static constexpr size_t kQueued = 6;

    // Frames `frameMs` milliseconds apart, scaled down in proportion to fit
    // in `width` x `height` pixels.
    ClipEncoder(int width, int height, int frameMs);
    ~ClipEncoder();
    ClipEncoder(const ClipEncoder&) = delete;
    ClipEncoder& operator=(const ClipEncoder&) = delete;

    // False when the queue is full or the clip is already finished.
    bool push(const pal::Texture2D& frame);
    // No more frames: encode the rest and write the clip to `path`.
    void finish(std::filesystem::path path);

    enum class State { Working, Written, Failed };
    State state() const { return state_.load(); }
    // What went wrong when Failed.
    std::string error() const;
    int framesEncoded() const { return encoded_.load(); }

private:
    struct Frame {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };
    void work();
    void fail(std::string why);

    const int width_;
    const int height_;
    const int frameMs_;
    std::atomic<int> encoded_{0};
    std::atomic<State> state_{State::Working};

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Frame> queue_;
    bool finishing_ = false;
    bool cancelled_ = false;
    std::filesystem::path path_;
    std::string error_;
    std::thread worker_;
};

}  // namespace replay
