#pragma once
// Still WebP pictures from 8-bit RGBA pixels (rows from the top), made by the
// browser's own picture encoder. Only the browser build has it: the desktop
// encodes with libwebp where it needs WebP.
#include <string>
#include <vector>

namespace pal::webp {

// The bytes of a lossy WebP file of `rgba` at `quality` (0 to 100); empty, with
// the reason in `error`, when the browser cannot make one.
std::vector<unsigned char> encodeStill(int width, int height, const unsigned char* rgba, int quality,
                                       std::string& error);

}  // namespace pal::webp
