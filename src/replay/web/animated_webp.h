#pragma once
// An animated WebP file put together from still WebP pictures, as the browser
// makes them: each still's picture chunks become one frame of the animation.
#include <cstdint>
#include <string>
#include <vector>

namespace replay::animated_webp {

// The picture chunks of a still WebP file (ALPH when it has one, then VP8 or
// VP8L) and the picture's size; false, with the reason in `error`, for bytes
// that are not a still WebP.
bool stillFrame(const std::vector<uint8_t>& file, int& width, int& height, std::vector<uint8_t>& chunks,
                std::string& error);

// A looping animation of `frames` (from stillFrame, each `width` x `height`),
// `frameMs` milliseconds each; every frame replaces the whole picture.
std::vector<uint8_t> assemble(int width, int height, const std::vector<std::vector<uint8_t>>& frames, int frameMs);

}  // namespace replay::animated_webp
