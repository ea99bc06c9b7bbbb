#pragma once
// Shrinking a frame picture to a clip's width.
#include <cstdint>
#include <vector>

namespace replay {

// The width a `w` x `h` frame is scaled to so that it fits in `maxWidth` x
// `maxHeight` (in proportion; never wider than it is).
int fittedWidth(int w, int h, int maxWidth, int maxHeight);

// `frame` scaled to `width` pixels wide with a box filter (RGBA, top row
// first).
std::vector<uint8_t> scaleToWidth(const std::vector<uint8_t>& rgba, int w, int h, int width, int& outHeight);

}  // namespace replay
