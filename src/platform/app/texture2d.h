#pragma once
// A picture in memory: 8-bit RGBA pixels. Coordinates follow the screen's
// (origin bottom left, y up), so a screen rectangle copies straight across;
// the bytes are stored top row first, as PNG files store them.
#include <cstdint>
#include <vector>

#include "platform/app/screen.h"

namespace pal {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

class Texture2D {
public:
    Texture2D() = default;
    // Transparent black; sizes outside 0 .. png::kMaxSide are clamped (logged).
    Texture2D(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& pixels() { return pixels_; }

    // Outside the picture: reads transparent black, writes nothing.
    Rgba8 GetPixel32(int x, int y) const;
    void SetPixel32(int x, int y, Rgba8 c);

    // Copies `source` of the last drawn frame (screen pixels) here, its lower
    // left corner at (destX, destY). Parts outside the frame or the texture are
    // skipped. With no drawing back-end it logs a warning and changes nothing.
    void ReadPixels(ScreenRect source, int destX, int destY);

    // The picture as a PNG file; empty (logged) for an empty texture.
    std::vector<unsigned char> EncodeToPNG() const;
    // Takes size and pixels from PNG bytes; false (and unchanged) when they are not a PNG.
    bool LoadImage(const std::vector<unsigned char>& png);

private:
    size_t offset(int x, int y) const { return (size_t(height_ - 1 - y) * size_t(width_) + size_t(x)) * 4; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace pal
