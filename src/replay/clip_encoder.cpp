#include "replay/clip_encoder.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>

#include "platform/app/files.h"
#include "replay/frame_scale.h"

namespace replay {

ClipEncoder::ClipEncoder(int width, int height, int frameMs)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      frameMs_(std::max(1, frameMs)),
      worker_([this] { work(); }) {}

ClipEncoder::~ClipEncoder() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so the worker cannot miss the wake-up between testing its condition
        // and going to sleep.
        cancelled_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

bool ClipEncoder::push(const pal::Texture2D& frame) {
    if (frame.width() <= 0 || frame.height() <= 0) return false;
    {
        std::lock_guard lock(mutex_);
        if (finishing_ || queue_.size() >= kQueued) return false;
        queue_.push_back({frame.width(), frame.height(), frame.pixels()});
    }
    wake_.notify_all();
    return true;
}

void ClipEncoder::finish(std::filesystem::path path) {
    {
        std::lock_guard lock(mutex_);
        if (finishing_) return;
        finishing_ = true;
        path_ = std::move(path);
    }
    wake_.notify_all();
}

std::string ClipEncoder::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void ClipEncoder::fail(std::string why) {
    {
        std::lock_guard lock(mutex_);
        error_ = std::move(why);
    }
    // Set after the text is stored, so whoever sees Failed also finds the reason in error().
    state_ = State::Failed;
}

void ClipEncoder::work() {
    WebPAnimEncoder* encoder = nullptr;
    int clipHeight = 0;
    int timestamp = 0;
    WebPConfig config;
    WebPConfigInit(&config);
    // A game clip: lossy frames, small enough to share (measured on the
    // longest dive, from the higher cliff: 211 frames in 0.96 MB).
    config.quality = 75;
    config.method = 4;
    bool broken = false;
    for (;;) {
        Frame frame;
        std::filesystem::path path;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return cancelled_ || finishing_ || !queue_.empty(); });
            if (cancelled_) break;
            if (queue_.empty()) {
                path = path_;  // finishing, and every frame is in
            } else {
                frame = std::move(queue_.front());
                queue_.pop_front();
            }
        }
        if (!path.empty()) {
            if (broken) break;
            if (!encoder) {
                fail("the clip has no frames");
                break;
            }
            WebPData data;
            WebPDataInit(&data);
            if (!WebPAnimEncoderAdd(encoder, nullptr, timestamp, nullptr) || !WebPAnimEncoderAssemble(encoder, &data)) {
                fail(std::string("cannot assemble the clip: ") + WebPAnimEncoderGetError(encoder));
            } else if (!pal::files::writeAtomically(path, reinterpret_cast<const char*>(data.bytes), data.size)) {
                fail("cannot write " + path.string());
            } else {
                state_ = State::Written;
            }
            WebPDataClear(&data);
            break;
        }
        if (broken) continue;  // drain the queue; finish() reports the failure
        int height = 0;
        const int width = fittedWidth(frame.width, frame.height, width_, height_);
        std::vector<uint8_t> scaled = scaleToWidth(frame.rgba, frame.width, frame.height, width, height);
        if (!encoder) {
            clipHeight = height;
            WebPAnimEncoderOptions options;
            WebPAnimEncoderOptionsInit(&options);
            options.anim_params.loop_count = 0;
            // A key frame at least every fourth frame. A lossy frame drawn
            // over the one before keeps the pixels that look alike, and over a
            // long run of such frames the sliding sky and the diver's trail
            // drift from what was drawn; three frames after a fresh key frame
            // they are off no more than a key frame is (measured on every
            // frame of a dive: a mean of 0.84 over the colour channels, 1.14
            // at most, as with a key frame every other frame; from seven on
            // the frames at the end drift further).
            options.kmax = 4;
            options.kmin = 3;
            encoder = WebPAnimEncoderNew(width, clipHeight, &options);
            if (!encoder) {
                fail("cannot start the clip encoder");
                broken = true;
                continue;
            }
        }
        if (height != clipHeight) {
            fail("the frames of the clip changed size");
            broken = true;
            continue;
        }
        WebPPicture picture;
        WebPPictureInit(&picture);
        picture.use_argb = 1;
        picture.width = width;
        picture.height = height;
        const bool added = WebPPictureImportRGBA(&picture, scaled.data(), width * 4) &&
                           WebPAnimEncoderAdd(encoder, &picture, timestamp, &config);
        WebPPictureFree(&picture);
        if (!added) {
            fail(std::string("cannot encode a frame: ") + WebPAnimEncoderGetError(encoder));
            broken = true;
            continue;
        }
        timestamp += frameMs_;
        ++encoded_;
    }
    if (encoder) WebPAnimEncoderDelete(encoder);
    if (state_ == State::Working) {
        std::lock_guard lock(mutex_);
        if (cancelled_ && error_.empty()) error_ = "the clip was abandoned";
    }
}

}  // namespace replay
