#pragma once
// Shrinking a frame picture to a clip's width.
#include <cstdint>
#include <vector>

namespace replay {

// `frame` scaled to `width` pixels wide with a box filter (RGBA, top row
// first).
std::vector<uint8_t> scaleToWidth(const std::vector<uint8_t>& rgba, int w, int h, int width, int& outHeight);

}  // namespace replay
