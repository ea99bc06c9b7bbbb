// Dive clips in the browser build: the page has no WebP encoder and no worker
// threads, so a clip takes its frames and then reports that it was not made.
// The replay itself plays as everywhere else; only the saved clip is missing.
#include "replay/clip_encoder.h"

#include <algorithm>

namespace replay {

ClipEncoder::ClipEncoder(int width, int frameMs) : width_(std::max(1, width)), frameMs_(std::max(1, frameMs)) {}

ClipEncoder::~ClipEncoder() = default;

bool ClipEncoder::push(const pal::Texture2D& frame) {
    if (frame.width() <= 0 || frame.height() <= 0 || state_ != State::Working) return false;
    ++pushed_;
    return true;
}

void ClipEncoder::finish(std::filesystem::path) { fail("dive clips are not made in the browser build"); }

std::string ClipEncoder::error() const { return error_; }

void ClipEncoder::fail(std::string why) {
    error_ = std::move(why);
    state_ = State::Failed;
}

}  // namespace replay
