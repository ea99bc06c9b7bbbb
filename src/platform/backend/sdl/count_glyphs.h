#pragma once
// The characters of counts (digits, signs, separators) set one by one onto a
// page of the PictureAtlas, so that a number that changes every frame draws
// from glyphs already there instead of a texture set for each of its values.
// A count is laid out as SDL_ttf lays out a line: each glyph at the sum of the
// advances and kerning before it, in the block the whole text is set as.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/backend/sdl/picture_atlas.h"

namespace pal::sdl {

struct GlyphQuad {
    PictureSpot spot;
    int x = 0;  // from the block's left, in pixels
    int width = 0, height = 0;
};

class CountGlyphs {
public:
    explicit CountGlyphs(PictureAtlas& atlas) : atlas_(atlas) {}

    struct Line {
        int width = 0, height = 0;  // the block, as the whole text would be set
        std::vector<GlyphQuad> glyphs;
    };
    // `text` in `font` (already at `pixelSize`) from glyphs on a page, its
    // line placed in the block by `column` (0 left, 2 right) as a wrapped text
    // is; nothing when it holds a character that is not one of a count's, does
    // not fit on one line of `wrapWidth` pixels, a glyph finds no room, or it
    // is centred (SDL_ttf rounds a centred line's place its own way, which a
    // sum of whole-pixel advances misses by a pixel at some widths).
    std::optional<Line> layout(TTF_Font* font, const std::string& text, bool bold, int pixelSize, int wrapWidth,
                               int column);
    // Whether every character of `text` is one a count draws from glyphs.
    static bool isCount(const std::string& text);

private:
    using Key = std::tuple<char, bool, int>;
    const GlyphQuad* glyph(TTF_Font* font, char c, bool bold, int pixelSize);

    PictureAtlas& atlas_;
    std::map<Key, GlyphQuad> glyphs_;
};

}  // namespace pal::sdl
