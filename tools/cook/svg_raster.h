#pragma once
// Our vector drawings (SVG text) to pixels, with librsvg and cairo: the asset
// cooker's, so that the program itself links neither.
#include <optional>
#include <string>

#include "platform/app/png_codec.h"

namespace cook {

// The drawing scaled to width x height, as straight-alpha RGBA rows (top
// first); nothing (logged) when the text is not a drawing librsvg can read.
std::optional<pal::png::Image> rasteriseSvg(const std::string& svg, int width, int height);

}  // namespace cook
