/*
 * Packs small pictures onto shared square textures, filling each page left to right in shelves
 * stacked downwards. A picture goes on the first page with room, then on a new page, and when
 * neither works the pages are emptied and filled again. The generation count goes up whenever
 * earlier spots stop being valid, and each spot carries the count it was placed under.
 */
#include "platform/backend/sdl/picture_atlas.h"

#include <algorithm>
#include <cstring>

#include "platform/core/log.h"

namespace pal::sdl {

void release(PictureSpot& spot) {
    // A negative generation marks a texture that belongs to the spot alone; a page's texture
    // stays, since other spots share it.
    if (spot.texture && spot.generation < 0) SDL_DestroyTexture(spot.texture);
    spot = {};
}

PictureAtlas::~PictureAtlas() {
    for (Page& page : pages_) SDL_DestroyTexture(page.texture);
}

std::optional<PictureSpot> PictureAtlas::place(SDL_Surface* surface) {
    std::optional<PictureSpot> spot;
    if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0)) {
        if (SDL_LockSurface(rgba) == 0) {
            spot = place(rgba->w, rgba->h, static_cast<const std::uint8_t*>(rgba->pixels), rgba->pitch);
            SDL_UnlockSurface(rgba);
        }
        SDL_FreeSurface(rgba);
    }
    return spot;
}

std::optional<PictureSpot> PictureAtlas::place(int width, int height, const std::uint8_t* rgba, int pitch) {
    const int w = width + 2, h = height + 2;  // with the repeated edge
    // Edge included, a picture may take the page's full width but at most half its height.
    if (width <= 0 || height <= 0 || w > side_ || h > side_ / 2 || !rgba) return std::nullopt;
    Page* page = nullptr;
    SDL_Point at{};
    auto fit = [&](Page& p) {
        if (const auto a = room(p, w, h)) {
            page = &p;
            at = *a;
        }
        return page != nullptr;
    };
    for (Page& p : pages_)
        if (fit(p)) break;
    if (!page && pages_.size() < size_t(kMaxPages) && addPage()) fit(pages_.back());
    if (!page) {
        // Every page is full of pictures, many no longer drawn: start again.
        // Pictures placed before are placed again when next asked for.
        ++generation_;
        for (Page& p : pages_) empty(p);
        if (pages_.empty() && !addPage()) return std::nullopt;
        if (!fit(pages_.front())) return std::nullopt;
    }
    scratch_.resize(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        // The clamp repeats the first and last rows: a height of 3 gives source rows 0, 0, 1, 2,
        // 2. Linear filtering at the border then blends with the picture's own colour, not a
        // neighbour's.
        const std::uint8_t* row = rgba + size_t(std::clamp(y - 1, 0, height - 1)) * size_t(pitch);
        std::uint8_t* out = scratch_.data() + size_t(y) * size_t(w) * 4;
        std::memcpy(out + 4, row, size_t(width) * 4);
        std::memcpy(out, row, 4);
        std::memcpy(out + size_t(w - 1) * 4, row + size_t(width - 1) * 4, 4);
    }
    const SDL_Rect rect{at.x, at.y, w, h};
    if (SDL_UpdateTexture(page->texture, &rect, scratch_.data(), w * 4) != 0) return std::nullopt;
    const float side = float(side_);
    // The spot leaves out the repeated edge: 100 pixels wide at x 0 on a 512 page spans 1/512 to
    // 101/512.
    return PictureSpot{page->texture,
                       {float(at.x + 1) / side, float(at.y + 1) / side, float(width) / side, float(height) / side},
                       generation_};
}

void PictureAtlas::setPageSide(int side) {
    if (side == side_) return;
    for (Page& page : pages_) SDL_DestroyTexture(page.texture);
    pages_.clear();
    side_ = side;
    // Spots handed out earlier point at the textures just destroyed.
    ++generation_;
}

std::optional<SDL_Point> PictureAtlas::room(Page& page, int w, int h) {
    // On a 512 page, pictures 102 wide with their edge sit five to a shelf (510); a sixth starts
    // the next, below the tallest so far.
    if (page.shelfX + w > side_) {
        page.shelfY += page.shelfHeight;
        page.shelfX = 0;
        page.shelfHeight = 0;
    }
    if (page.shelfY + h > side_) return std::nullopt;
    const SDL_Point at{page.shelfX, page.shelfY};
    page.shelfX += w;
    page.shelfHeight = std::max(page.shelfHeight, h);
    return at;
}

bool PictureAtlas::addPage() {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, side_, side_);
    if (!t) {
        log::warning(std::string("cannot make a texture for pictures to share: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    pages_.push_back({t});
    return true;
}

}  // namespace pal::sdl
