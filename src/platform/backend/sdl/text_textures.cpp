#include "platform/backend/sdl/text_textures.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/app/asset_files.h"
#include "platform/app/files.h"
#include "platform/core/log.h"
#include "platform/core/utf8.h"
#include "platform/i18n/translations.h"
#include "platform/render/line_breaks.h"
#include "platform/backend/sdl/desktop.h"
#include "platform/backend/sdl/font_files.h"

namespace pal::sdl {
namespace {
// About two seconds at 60 frames a second: a panel shown again soon is not
// set again.
constexpr long kKeepFrames = 120;
// A text drawn in this many frames goes on a page; a count's values, each
// shown for a frame or two, keep textures of their own, which are dropped
// once not drawn for kKeepBriefFrames.
constexpr long kLastingFrames = 8;
constexpr long kKeepBriefFrames = 2;

// Null, with the reason in `why`, when the file is not a regular file (a
// FIFO would block the open forever) or not a font.
TTF_Font* openFont(const std::string& path, std::string& why) {
    const int fd = files::openRegular(path, why);
    if (fd < 0) return nullptr;
    FILE* stream = ::fdopen(fd, "rb");
    if (!stream) {
        why = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    // The font reads its file as it sets glyphs; it closes the stream with itself.
    SDL_RWops* rw = SDL_RWFromFP(stream, SDL_TRUE);
    if (!rw) {
        why = SDL_GetError();
        std::fclose(stream);
        return nullptr;
    }
    // The size is set before each use; this one only opens the face.
    TTF_Font* font = TTF_OpenFontRW(rw, 1, 32);
    if (!font) why = TTF_GetError();
    return font;
}

// The box around the pixels a set text paints at least a quarter opaque (its
// edges' faint smoothing left out); empty when it paints none.
glm::ivec4 inkOf(SDL_Surface* surface) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return glm::ivec4(0);
    glm::ivec2 lo(argb->w, argb->h), hi(-1);
    if (SDL_LockSurface(argb) == 0) {
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x)
                if ((row[x] >> 24) >= 64) {
                    lo = glm::min(lo, glm::ivec2(x, y));
                    hi = glm::max(hi, glm::ivec2(x, y));
                }
        }
        SDL_UnlockSurface(argb);
    }
    SDL_FreeSurface(argb);
    if (hi.x < lo.x) return glm::ivec4(0);
    return {lo.x, lo.y, hi.x - lo.x + 1, hi.y - lo.y + 1};
}

std::array<FontFile, 2> fontFiles() { return {fontFile("DejaVuSans.ttf"), fontFile("DejaVuSans-Bold.ttf")}; }

// openFont, with a word on where a face missing from the system's folder comes from.
TTF_Font* openFace(const FontFile& file, std::string& why) {
    TTF_Font* font = openFont(file.path, why);
    if (!font && file.system) why += std::string("; the package ") + kFontsPackage + " provides it";
    return font;
}

std::string neitherFont(const std::array<FontFile, 2>& files, const std::string (&why)[2]) {
    return "neither font can be used (" + files[0].path + ": " + why[0] + "; " + files[1].path + ": " + why[1] + ")";
}

// The faces for what DejaVu lacks, each in its language's forms.
struct FallbackFiles {
    const char* language;
    const char* regular;
    const char* bold;
};
constexpr FallbackFiles kFallbackFiles[] = {
    {"ja", "NotoSansCJK-ja-Regular.otf", "NotoSansCJK-ja-Bold.otf"},
    {"zh", "NotoSansCJK-zh_CN-Regular.otf", "NotoSansCJK-zh_CN-Bold.otf"},
};

// A fallback face from the assets folder, which carries them in every build
// and install; null with a warning: its characters are then set as boxes.
TTF_Font* openFallback(const std::string& name) {
    const std::string path = app::assetFile("fonts/" + name);
    std::string why;
    TTF_Font* font = openFont(path, why);
    if (!font) log::warning("the font " + path + " cannot be used (" + why + "); the characters only it has are not drawn");
    return font;
}

// Whether the code `language` ("zh_CN") is of `prefix` ("zh").
bool isOf(const std::string& language, const char* prefix) {
    const size_t n = std::strlen(prefix);
    return language.compare(0, n, prefix) == 0 && (language.size() == n || language[n] == '_');
}

bool provided(TTF_Font* font, char32_t c) { return TTF_GlyphIsProvided32(font, Uint32(c)) != 0; }

// The first of `faces` that draws `c`, else the first.
TTF_Font* faceFor(const std::vector<TTF_Font*>& faces, char32_t c) {
    for (TTF_Font* f : faces)
        if (provided(f, c)) return f;
    return faces.front();
}

// A line cut where the face changes.
struct Run {
    TTF_Font* face;
    std::string text;
};
std::vector<Run> runsOf(const std::vector<TTF_Font*>& faces, std::string_view line) {
    std::vector<Run> runs;
    for (size_t at = 0; at < line.size();) {
        const size_t begin = at;
        const char32_t c = utf8::next(line, at);
        // A space goes with the run it is in: it is in every face.
        TTF_Font* face = (c == U' ' && !runs.empty()) ? runs.back().face : faceFor(faces, c);
        if (runs.empty() || runs.back().face != face) runs.push_back({face, {}});
        runs.back().text.append(line.substr(begin, at - begin));
    }
    return runs;
}

int widthOf(TTF_Font* face, const std::string& text) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(face, text.c_str(), &w, &h) == 0 ? w : 0;
}

int widthOf(const std::vector<TTF_Font*>& faces, std::string_view line) {
    int w = 0;
    for (const Run& run : runsOf(faces, line)) w += widthOf(run.face, run.text);
    return w;
}

// The least width of a set text's block, as SDL_ttf makes it: the box's, but
// for one line aligned left, which is as wide as its glyphs.
int blockWidth(const std::vector<std::string>& lines, int wrap, TextAlign align) {
    return lines.size() == 1 && align == TextAlign::Left ? 1 : wrap;
}

// `lines` put together from each face's runs, on the first face's baseline
// and line height, in a block at least `least` wide (or as its widest line).
SDL_Surface* composeLines(const std::vector<TTF_Font*>& faces, const std::vector<std::string>& lines, int least,
                          TextAlign align) {
    TTF_Font* main = faces.front();
    const int lineSkip = TTF_FontLineSkip(main), ascent = TTF_FontAscent(main);
    int width = std::max(1, least);
    for (const std::string& line : lines) width = std::max(width, widthOf(faces, line));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, std::max(1, lineSkip * int(lines.size())), 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // Transparent white, so that the runs' soft edges blend into white.
    SDL_FillRect(out, nullptr, 0x00FFFFFF);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineWidth = widthOf(faces, lines[i]);
        int x = align == TextAlign::Left ? 0 : align == TextAlign::Center ? (width - lineWidth) / 2 : width - lineWidth;
        for (const Run& run : runsOf(faces, lines[i])) {
            SDL_Surface* piece = TTF_RenderUTF8_Blended(run.face, run.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (piece) {
                SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_BLEND);
                SDL_Rect to{x, int(i) * lineSkip + ascent - TTF_FontAscent(run.face), piece->w, piece->h};
                SDL_BlitSurface(piece, nullptr, out, &to);
                SDL_FreeSurface(piece);
            }
            x += widthOf(run.face, run.text);
        }
    }
    return out;
}

// `surface` in a block at least `width` wide, placed by the alignment, as
// SDL_ttf sets a text wrapped to that width; null stays null.
SDL_Surface* widened(SDL_Surface* surface, int width, TextAlign align) {
    if (!surface || surface->w >= width) return surface;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, surface->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        SDL_FillRect(out, nullptr, 0x00FFFFFF);
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
        const int room = width - surface->w;
        SDL_Rect to{align == TextAlign::Left ? 0 : align == TextAlign::Center ? room / 2 : room, 0, surface->w, surface->h};
        SDL_BlitSurface(surface, nullptr, out, &to);
    }
    SDL_FreeSurface(surface);
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    return text;
}
}  // namespace

std::string fontProblem() {
    if (TTF_Init() != 0) return std::string("cannot start the font library: ") + TTF_GetError();
    const auto files = fontFiles();
    std::string why[2];
    int usable = 0;
    for (int i = 0; i < 2; ++i)
        if (TTF_Font* font = openFace(files[i], why[i])) {
            TTF_CloseFont(font);
            ++usable;
        }
    TTF_Quit();
    return usable > 0 ? std::string() : neitherFont(files, why);
}

TextFonts::TextFonts() {
    if (TTF_Init() != 0) {
        log::warning(std::string("cannot start the font library: ") + TTF_GetError() + "; texts are not drawn");
        return;
    }
    ttfStarted_ = true;
    const auto files = fontFiles();
    std::string why[2];
    regular_ = openFace(files[0], why[0]);
    bold_ = openFace(files[1], why[1]);
    // Either face sets every text when the other cannot be used.
    for (int i = 0; i < 2; ++i)
        if (!why[i].empty() && (regular_ || bold_))
            log::warning("the font " + files[i].path + " cannot be used (" + why[i] + "); " + files[1 - i].path +
                         " sets its texts");
    if (!regular_ && !bold_) {
        log::error(neitherFont(files, why) + "; texts are not drawn");
        return;
    }
    for (const FallbackFiles& f : kFallbackFiles) {
        Fallback fallback{f.language, openFallback(f.regular), openFallback(f.bold)};
        if (fallback.regular || fallback.bold) fallbacks_.push_back(fallback);
    }
}

TextFonts::~TextFonts() {
    if (regular_) TTF_CloseFont(regular_);
    if (bold_) TTF_CloseFont(bold_);
    for (const Fallback& f : fallbacks_) {
        if (f.regular) TTF_CloseFont(f.regular);
        if (f.bold) TTF_CloseFont(f.bold);
    }
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextFonts::face(bool bold, int pixelSize) {
    TTF_Font* font = bold ? (bold_ ? bold_ : regular_) : (regular_ ? regular_ : bold_);
    if (font && pixelSize > 0) TTF_SetFontSize(font, pixelSize);
    return font;
}

std::vector<TTF_Font*> TextFonts::chain(bool bold, int size) {
    std::vector<TTF_Font*> faces;
    TTF_Font* main = face(bold, size);
    if (!main) return faces;
    faces.push_back(main);
    const std::string language = i18n::currentLanguage();
    for (int pass = 0; pass < 2; ++pass)
        for (const Fallback& f : fallbacks_) {
            if (isOf(language, f.language.c_str()) != (pass == 0)) continue;
            TTF_Font* font = bold ? (f.bold ? f.bold : f.regular) : (f.regular ? f.regular : f.bold);
            if (size > 0) TTF_SetFontSize(font, size);
            faces.push_back(font);
        }
    return faces;
}

int TextFonts::missingGlyphs(const std::string& text, bool bold) {
    const std::vector<TTF_Font*> faces = chain(bold, 0);  // whether a face has a glyph needs no size
    int missing = 0;
    for (size_t at = 0; at < text.size();) {
        const char32_t c = utf8::next(text, at);
        if (c == U' ' || c == U'\n') continue;
        if (faces.empty() || !provided(faceFor(faces, c), c)) ++missing;
    }
    return missing;
}

SDL_Surface* TextFonts::set(const std::string& text, bool bold, int size, int wrap, TextAlign align) {
    const std::vector<TTF_Font*> faces = chain(bold, size);
    if (faces.empty()) return nullptr;
    TTF_Font* main = faces.front();
    bool whole = true;  // the game's face draws every character
    for (size_t at = 0; at < text.size() && whole;) {
        const char32_t c = utf8::next(text, at);
        whole = c == U'\n' || faceFor(faces, c) == main;
    }
    const auto lines = wrapLines(text, float(wrap), [&](std::string_view piece) {
        return float(whole ? widthOf(main, std::string(piece)) : widthOf(faces, piece));
    });
    SDL_Surface* surface = nullptr;
    if (whole) {
        TTF_SetFontWrappedAlign(main, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                   : TTF_WRAPPED_ALIGN_RIGHT);
        // Broken into lines already: SDL_ttf breaks only at them (given a width, it
        // would break a line that fits again), then the block is made as SDL_ttf makes it.
        surface = widened(TTF_RenderUTF8_Blended_Wrapped(main, joined(lines).c_str(), SDL_Color{255, 255, 255, 255}, 0),
                          blockWidth(lines, wrap, align), align);
    } else {
        surface = composeLines(faces, lines, blockWidth(lines, wrap, align), align);
    }
    if (!surface) log::warning("cannot set the text '" + text + "': " + TTF_GetError());
    return surface;
}

std::optional<TextSizes::Set> TextSizes::get(const std::string& text, bool bold, int pixelSize, int wrapWidth,
                                             TextAlign align) {
    const auto key = std::make_tuple(text, bold, std::clamp(pixelSize, 1, 512), std::max(wrapWidth, 1), align);
    if (auto it = sizes_.find(key); it != sizes_.end()) return it->second;
    std::optional<Set> set;
    if (SDL_Surface* surface = fonts_.set(text, bold, std::get<2>(key), std::get<3>(key), align)) {
        set = Set{{surface->w, surface->h}, inkOf(surface), fonts_.missingGlyphs(text, bold)};
        SDL_FreeSurface(surface);
    }
    return sizes_[key] = set;
}

TextTextures::~TextTextures() {
    for (auto& [key, e] : entries_) release(e.set.spot);
}

TextTextures::Set TextTextures::get(const std::string& text, bool bold, int pixelSize, int wrapWidth, TextAlign align) {
    Key key{text, bold, std::clamp(pixelSize, 1, 512), std::max(wrapWidth, 1), align};
    if (CountGlyphs::isCount(text)) {
        // Its glyphs are looked up each time: a page emptied since is filled again.
        const int size = std::get<2>(key);
        if (auto line = counts_.layout(fonts_.face(bold, size), text, bold, size, std::get<3>(key), int(align)))
            return Set{{}, line->width, line->height, std::move(line->glyphs)};
    }
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        it = entries_.emplace(key, Entry{ownTexture(key), frame_, 0, false}).first;
    } else if (Entry& e = it->second; atlas_.lost(e.set.spot)) {
        const auto shared = onPage(key);  // its page was emptied
        e.set = shared ? *shared : ownTexture(key);
    } else if (!e.lasting && frame_ - e.made >= kLastingFrames) {
        // Still drawn after a while: a lasting text, set again onto a page.
        e.lasting = true;
        if (auto shared = onPage(key)) {
            release(e.set.spot);
            e.set = *shared;
        }
    }
    it->second.lastUsed = frame_;
    return it->second.set;
}

void TextTextures::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed <= (it->second.lasting ? kKeepFrames : kKeepBriefFrames)) {
            ++it;
            continue;
        }
        release(it->second.set.spot);
        it = entries_.erase(it);
    }
}

std::optional<TextTextures::Set> TextTextures::onPage(const Key& key) {
    const auto& [text, bold, size, wrap, align] = key;
    SDL_Surface* surface = fonts_.set(text, bold, size, wrap, align);
    if (!surface) return std::nullopt;
    std::optional<Set> set;
    if (auto spot = atlas_.place(surface)) set = Set{*spot, surface->w, surface->h, {}};
    SDL_FreeSurface(surface);
    return set;
}

TextTextures::Set TextTextures::ownTexture(const Key& key) {
    const auto& [text, bold, size, wrap, align] = key;
    SDL_Surface* surface = fonts_.set(text, bold, size, wrap, align);
    if (!surface) return {};
    Set set{{SDL_CreateTextureFromSurface(renderer_, surface)}, surface->w, surface->h, {}};
    SDL_FreeSurface(surface);
    if (set.spot.texture) {
        SDL_SetTextureBlendMode(set.spot.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(set.spot.texture, SDL_ScaleModeLinear);
    }
    return set;
}

}  // namespace pal::sdl
