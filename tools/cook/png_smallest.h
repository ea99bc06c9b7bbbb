#pragma once
// The cooked pictures as small as PNG makes them without changing a pixel:
// each picture is written with every row filter and two zlib strategies at
// zlib's highest level, and the smallest file is kept. Flat vector drawings
// mostly pack best unfiltered, which the program's own encoder (quick, for
// captures) never tries.
#include <vector>

#include "platform/app/png_codec.h"

namespace cook {

// The smallest PNG of `image` (8-bit RGBA) found; empty (logged) when it cannot be encoded.
std::vector<unsigned char> encodeSmallestPng(const pal::png::Image& image);

}  // namespace cook
