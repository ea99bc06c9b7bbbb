// Dive clips in the browser build: the page has no libwebp and no worker
// threads, so each frame is encoded by the browser as it is offered (a still
// WebP, within the frame) and the stills are put together into the animation
// when the clip is finished. The queue holds the encoded frames here.
#include <algorithm>

#include "platform/app/files.h"
#include "platform/app/webp_still.h"
#include "replay/clip_encoder.h"
#include "replay/frame_scale.h"
#include "replay/web/animated_webp.h"

namespace replay {
namespace {
// Every frame is a still of its own here, so nothing of one frame stays in
// the next; the quality keeps the longest dive within 1 MB (a first-level
// dive of 185 frames is 0.87 MB in Chromium, at 70 it was 1.01 MB).
constexpr int kQuality = 50;
}  // namespace

ClipEncoder::ClipEncoder(int width, int height, int frameMs)
    : width_(std::max(1, width)), height_(std::max(1, height)), frameMs_(std::max(1, frameMs)) {}

ClipEncoder::~ClipEncoder() = default;

bool ClipEncoder::push(const pal::Texture2D& frame) {
    if (frame.width() <= 0 || frame.height() <= 0 || finishing_) return false;
    if (state_ != State::Working) return true;  // failed already: finish() reports it
    int height = 0;
    const int width = fittedWidth(frame.width(), frame.height(), width_, height_);
    const std::vector<uint8_t> scaled = scaleToWidth(frame.pixels(), frame.width(), frame.height(), width, height);
    if (!queue_.empty() && (width != queue_.front().width || height != queue_.front().height)) {
        fail("the frames of the clip changed size");
        return true;
    }
    std::string why;
    const std::vector<unsigned char> still = pal::webp::encodeStill(width, height, scaled.data(), kQuality, why);
    Frame encoded{width, height, {}};
    int stillWidth = 0, stillHeight = 0;
    if (still.empty() || !animated_webp::stillFrame(still, stillWidth, stillHeight, encoded.rgba, why)) {
        fail("cannot encode a frame: " + why);
        return true;
    }
    if (stillWidth != width || stillHeight != height) {
        fail("the browser encoded a frame at another size");
        return true;
    }
    queue_.push_back(std::move(encoded));
    ++encoded_;
    return true;
}

void ClipEncoder::finish(std::filesystem::path path) {
    if (finishing_) return;
    finishing_ = true;
    if (state_ != State::Working) return;
    if (queue_.empty()) return fail("the clip has no frames");
    std::vector<std::vector<uint8_t>> frames;
    frames.reserve(queue_.size());
    const int width = queue_.front().width, height = queue_.front().height;
    for (auto& f : queue_) frames.push_back(std::move(f.rgba));
    queue_.clear();
    const std::vector<uint8_t> clip = animated_webp::assemble(width, height, frames, frameMs_);
    if (!pal::files::writeAtomically(path, reinterpret_cast<const char*>(clip.data()), clip.size()))
        return fail("cannot write " + path.string());
    state_ = State::Written;
}

std::string ClipEncoder::error() const { return error_; }

void ClipEncoder::fail(std::string why) {
    error_ = std::move(why);
    state_ = State::Failed;
    queue_.clear();
}

}  // namespace replay
