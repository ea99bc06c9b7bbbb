#pragma once
// Texts as textures of one SDL renderer, set in white in the game's font
// (DejaVu Sans, regular and bold: font_files.h says where from) so that drawing can
// tint them. A text is set again only when its words, size or box change;
// texts not drawn for a while are dropped. A text still drawn some frames
// after it was set goes on a page of the PictureAtlas; one that changes every
// frame or two keeps a texture of its own, dropped as soon as it is no longer
// drawn, unless it is a count (digits and a few signs): those are drawn from
// glyphs on a page (CountGlyphs), so a changing number makes no new texture.
// TextSizes measures texts the same way.
#include <SDL.h>
#include <SDL_ttf.h>

#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/backend/sdl/count_glyphs.h"
#include "platform/backend/sdl/picture_atlas.h"

namespace pal::sdl {

enum class TextAlign { Left, Center, Right };

// The game's two faces and the faces that draw what they lack (Japanese and
// Chinese: font_files.h), opened once; sets texts into white surfaces. A text
// the game's face draws whole is set by SDL_ttf in lines broken by
// line_breaks.h; one with characters from another face is put together from
// runs of each face, on the game's face's baseline and line height. A
// character no face draws is set as the game's face's missing-glyph box.
class TextFonts {
public:
    TextFonts();
    ~TextFonts();
    TextFonts(const TextFonts&) = delete;
    TextFonts& operator=(const TextFonts&) = delete;

    // `text` at `pixelSize`, wrapped to `wrapWidth` pixels, lines aligned; null
    // when it cannot be set (the caller frees the surface).
    SDL_Surface* set(const std::string& text, bool bold, int pixelSize, int wrapWidth, TextAlign align);
    // The face that sets `bold` texts, at `pixelSize` (0: at the size it has); null without one.
    TTF_Font* face(bool bold, int pixelSize);
    // How many characters of `text` (spaces and line breaks aside) no face draws.
    int missingGlyphs(const std::string& text, bool bold);

private:
    // A face that draws characters the game's faces lack.
    struct Fallback {
        std::string language;  // whose forms it draws ("ja", "zh"), first when the texts are in it
        TTF_Font* regular = nullptr;
        TTF_Font* bold = nullptr;
    };
    // The faces for `bold` at `pixelSize` (0: at the size they have), the
    // game's first, then the fallbacks with the texts' language's first.
    std::vector<TTF_Font*> chain(bool bold, int pixelSize);

    bool ttfStarted_ = false;
    TTF_Font* regular_ = nullptr;
    TTF_Font* bold_ = nullptr;
    std::vector<Fallback> fallbacks_;
};

// How a text is set, as TextTextures sets it, without a renderer.
class TextSizes {
public:
    struct Set {
        glm::ivec2 block{0};  // the set surface: every line at the font's line height
        glm::ivec4 ink{0};    // x, y (from the top left), width, height of what its glyphs paint
        int missingGlyphs = 0;  // characters set as the missing-glyph box
    };
    // In pixels; nothing when the text cannot be set.
    std::optional<Set> get(const std::string& text, bool bold, int pixelSize, int wrapWidth, TextAlign align);

private:
    TextFonts fonts_;
    std::map<std::tuple<std::string, bool, int, int, TextAlign>, std::optional<Set>> sizes_;
};

class TextTextures {
public:
    TextTextures(SDL_Renderer* renderer, PictureAtlas& atlas) : renderer_(renderer), atlas_(atlas), counts_(atlas) {}
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    struct Set {
        PictureSpot spot;  // no texture and no glyphs: nothing to draw
        int width = 0, height = 0;
        std::vector<GlyphQuad> glyphs;  // a count's, in the block, instead of the spot
    };
    // `text` at `pixelSize`, wrapped to `wrapWidth` pixels, lines aligned.
    Set get(const std::string& text, bool bold, int pixelSize, int wrapWidth, TextAlign align);
    // Call once per drawn frame: drops the texts that were not used lately.
    void endFrame();

private:
    using Key = std::tuple<std::string, bool, int, int, TextAlign>;
    struct Entry {
        Set set;
        long made = 0;
        long lastUsed = 0;
        bool lasting = false;  // still drawn a while after it was set
    };
    // Sets the text onto a page; nothing when it cannot be set or fit one.
    std::optional<Set> onPage(const Key& key);
    // Sets the text into a texture of its own.
    Set ownTexture(const Key& key);

    SDL_Renderer* renderer_;
    PictureAtlas& atlas_;
    TextFonts fonts_;
    CountGlyphs counts_;
    std::map<Key, Entry> entries_;
    long frame_ = 0;
};

}  // namespace pal::sdl
