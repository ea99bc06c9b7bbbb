/*
 * Sets a count as separate glyph quads, each kept by character, weight and pixel size. layout()
 * measures the whole text, then walks it with a pen and asks glyph() for each visible character,
 * which reuses a spot on the atlas or renders a new one. Whatever stands in the way gives an empty
 * result, not a partial line.
 */
#include "platform/backend/sdl/count_glyphs.h"

#include <cstring>

namespace pal::sdl {
namespace {
constexpr const char* kCountCharacters = "0123456789+-x,.:/% ";
}  // namespace

bool CountGlyphs::isCount(const std::string& text) {
    if (text.empty()) return false;
    // strchr() also finds the zero that ends the set, so an embedded '\0' must be refused before
    // it is asked.
    for (char c : text)
        if (c == '\0' || !std::strchr(kCountCharacters, c)) return false;
    return true;
}

const GlyphQuad* CountGlyphs::glyph(TTF_Font* font, char c, bool bold, int pixelSize) {
    const Key key{c, bold, pixelSize};
    // The atlas may have emptied its pages since, so a remembered quad counts only while its spot
    // is held; a stale one is erased and rendered again.
    if (auto it = glyphs_.find(key); it != glyphs_.end() && atlas_.holds(it->second.spot)) return &it->second;
    glyphs_.erase(key);
    const char text[2] = {c, '\0'};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    std::optional<GlyphQuad> quad;
    if (auto spot = atlas_.place(surface)) quad = GlyphQuad{*spot, 0, surface->w, surface->h};
    SDL_FreeSurface(surface);
    return quad ? &(glyphs_[key] = *quad) : nullptr;
}

std::optional<CountGlyphs::Line> CountGlyphs::layout(TTF_Font* font, const std::string& text, bool bold,
                                                     int pixelSize, int wrapWidth, int column) {
    if (!font || column == 1 || !isCount(text)) return std::nullopt;
    Line line;
    if (TTF_SizeUTF8(font, text.c_str(), &line.width, &line.height) != 0 || line.width > wrapWidth)
        return std::nullopt;
    // A right-aligned text is set into a block of the wrap's width.
    int pen = 0;
    // With a wrap of 200 and a line of 60 the pen starts at 140 and the block becomes 200 wide.
    if (column == 2) {
        pen = wrapWidth - line.width;
        line.width = wrapWidth;
    }
    // Zero means no character yet, hence no kerning before the first.
    Uint32 previous = 0;
    for (char c : text) {
        const Uint32 ch = Uint32(static_cast<unsigned char>(c));
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, ch, &minX, &maxX, &minY, &maxY, &advance) != 0) return std::nullopt;
        // A glyph that reaches left of its origin would move a text set whole.
        if (minX < 0) return std::nullopt;
        if (previous) pen += TTF_GetFontKerningSizeGlyphs32(font, previous, ch);
        previous = ch;
        // A space needs no quad, only its advance.
        if (c != ' ') {
            const GlyphQuad* g = glyph(font, c, bold, pixelSize);
            if (!g) return std::nullopt;
            GlyphQuad placed = *g;
            placed.x = pen;
            line.glyphs.push_back(placed);
        }
        pen += advance;
    }
    // A glyph placed late may have filled the pages and emptied them.
    for (const GlyphQuad& g : line.glyphs)
        if (!atlas_.holds(g.spot)) return std::nullopt;
    return line;
}

}  // namespace pal::sdl
