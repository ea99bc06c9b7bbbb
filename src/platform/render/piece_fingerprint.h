#pragma once
// A 64-bit fingerprint of everything a UI piece draws: its triangles, colours,
// texture coordinates and picture (for made pixels, the page and its
// revision), or its text with its font, size, colour and place, and its clip.
// Two pieces with the same fingerprint draw the same pixels; a back-end that
// keeps pieces as a picture compares them by it.
#include <cstdint>

#include "platform/render/ui_pieces.h"

namespace pal {

std::uint64_t fingerprint(const UiPiece& piece);

}  // namespace pal
