#pragma once
// PNG files to and from 8-bit RGBA pixels (rows from the top, as images store them).
#include <cstddef>
#include <optional>
#include <vector>

namespace pal::png {

// Pictures wider or taller than this are refused instead of risking a huge allocation.
inline constexpr int kMaxSide = 16384;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // width * height * 4 bytes, top row first
};

// The PNG bytes of `rgba`; empty (logged) when it cannot be encoded.
std::vector<unsigned char> encode(int width, int height, const unsigned char* rgba);
// Any PNG converted to RGBA; nothing (logged) when the bytes are not a PNG we can read.
std::optional<Image> decode(const void* bytes, size_t size);

}  // namespace pal::png
