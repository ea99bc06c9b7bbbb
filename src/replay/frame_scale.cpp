/*
 * Shrinks RGBA pictures by averaging blocks of source pixels in integer arithmetic.
 * ClipEncoder::push takes a width from fittedWidth and passes it to scaleToWidth, which derives
 * the height.
 */
#include "replay/frame_scale.h"

#include <algorithm>

namespace replay {

int fittedWidth(int w, int h, int maxWidth, int maxHeight) {
    if (w <= 0 || h <= 0) return 0;
    // The tightest limit wins: 1000 x 2000 in 480 x 480 gives 480 * 1000 / 2000 = 240.
    return std::max(1, std::min({w, maxWidth, int(int64_t(maxHeight) * w / h)}));
}

std::vector<uint8_t> scaleToWidth(const std::vector<uint8_t>& rgba, int w, int h, int width, int& outHeight) {
    if (w <= 0 || h <= 0 || width <= 0) {
        outHeight = 0;
        return {};
    }
    // Nothing is enlarged: the copy keeps width w, not the larger width asked for.
    if (width >= w) {
        outHeight = h;
        return rgba;
    }
    outHeight = std::max(1, int(int64_t(h) * width / w));
    std::vector<uint8_t> out(size_t(width) * size_t(outHeight) * 4);
    for (int y = 0; y < outHeight; ++y) {
        // Neighbouring boxes share a bound, so no row is skipped or counted twice: 5 rows into 2
        // give rows 0-1 and 2-4.
        const int y0 = int(int64_t(y) * h / outHeight), y1 = std::max(y0 + 1, int(int64_t(y + 1) * h / outHeight));
        for (int x = 0; x < width; ++x) {
            const int x0 = int(int64_t(x) * w / width), x1 = std::max(x0 + 1, int(int64_t(x + 1) * w / width));
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t* p = &rgba[(size_t(sy) * size_t(w) + size_t(sx)) * 4];
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            const uint32_t n = uint32_t((y1 - y0) * (x1 - x0));
            uint8_t* q = &out[(size_t(y) * size_t(width) + size_t(x)) * 4];
            // Adding n / 2 rounds to nearest: a sum of 7 over 4 pixels gives 2, not 1.
            for (int c = 0; c < 4; ++c) q[c] = uint8_t((sum[c] + n / 2) / n);
        }
    }
    return out;
}

}  // namespace replay
