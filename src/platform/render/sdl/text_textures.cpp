#include "platform/render/sdl/text_textures.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/app/files.h"
#include "platform/core/log.h"
#include "platform/render/sdl/desktop.h"
#include "platform/render/sdl/font_files.h"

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
    if (!regular_ && !bold_) log::error(neitherFont(files, why) + "; texts are not drawn");
}

TextFonts::~TextFonts() {
    // Faces must be closed before the library stops. SDL_ttf counts its starts, so each TextFonts
    // that started it stops it once.
    if (regular_) TTF_CloseFont(regular_);
    if (bold_) TTF_CloseFont(bold_);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextFonts::face(bool bold, int pixelSize) {
    TTF_Font* font = bold ? (bold_ ? bold_ : regular_) : (regular_ ? regular_ : bold_);
    if (font) TTF_SetFontSize(font, pixelSize);
    return font;
}

SDL_Surface* TextFonts::set(const std::string& text, bool bold, int size, int wrap, TextAlign align) {
    TTF_Font* font = face(bold, size);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                               : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrap));
    if (!surface) log::warning("cannot set the text '" + text + "': " + TTF_GetError());
    return surface;
}

std::optional<TextSizes::Set> TextSizes::get(const std::string& text, bool bold, int pixelSize, int wrapWidth,
                                             TextAlign align) {
    // Clamping before the lookup makes sizes 0 and 1 share an entry. It also keeps a wrap width of
    // 0, which SDL_ttf takes as "break at newlines only", from reaching the font.
    const auto key = std::make_tuple(text, bold, std::clamp(pixelSize, 1, 512), std::max(wrapWidth, 1), align);
    if (auto it = sizes_.find(key); it != sizes_.end()) return it->second;
    std::optional<Set> set;
    if (SDL_Surface* surface = fonts_.set(text, bold, std::get<2>(key), std::get<3>(key), align)) {
        set = Set{{surface->w, surface->h}, inkOf(surface)};
        SDL_FreeSurface(surface);
    }
    // A failure is stored too, so a text that cannot be set is neither tried nor warned about
    // again.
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
        // The count has already moved on: a brief text last drawn in frame 10 survives the ends of
        // frames 10 and 11 and goes at the end of 12.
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
