#include "platform/backend/sdl/piece_cache.h"

#include <algorithm>

#include "platform/render/piece_fingerprint.h"

namespace pal::sdl {
namespace {

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Whether this renderer can draw into a texture and blend one that holds
// premultiplied colour.
bool canCache(SDL_Renderer* renderer, SDL_BlendMode mode) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) ||
        !(info.flags & SDL_RENDERER_TARGETTEXTURE))
        return false;
    SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1);
    if (!probe) return false;
    const bool ok = SDL_SetTextureBlendMode(probe, mode) == 0;
    SDL_DestroyTexture(probe);
    return ok;
}

}  // namespace

PieceCache::PieceCache(SDL_Renderer* renderer)
    : renderer_(renderer),
      premultiplied_(SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD)) {
    available_ = renderer_ && canCache(renderer_, premultiplied_);
}

PieceCache::~PieceCache() {
    for (auto& [id, e] : entries_) release(e);
}

void PieceCache::release(Entry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    e.blank = false;
    e.held.clear();
}

PieceCache::Plan PieceCache::plan(std::uintptr_t id, std::span<const UiPiece> pieces, const SDL_Rect& area) {
    if (!available_ || pieces.empty()) return {};
    Entry& e = entries_[id];
    e.seen = true;
    std::vector<std::uint64_t> keys;
    keys.reserve(pieces.size());
    for (const UiPiece& p : pieces) keys.push_back(fingerprint(p));
    // How many from the first are as they were in the frame before.
    const std::size_t still = std::size_t(std::mismatch(keys.begin(), keys.end(), e.last.begin(), e.last.end()).first - keys.begin());
    e.last = std::move(keys);
    const bool fits = (e.texture || e.blank) && !e.held.empty() && sameRect(e.area, area) && e.held.size() <= e.last.size() &&
                      std::equal(e.held.begin(), e.held.end(), e.last.begin());
    if (fits && e.held.size() >= still) {
        counts_.fromPicture += long(e.held.size());
        return {e.held.size(), false};
    }
    if (still == 0) return {};
    e.held.assign(e.last.begin(), e.last.begin() + long(still));
    e.area = area;
    counts_.redrawn += long(still);
    counts_.fromPicture += long(still);
    return {still, true};
}

bool PieceCache::beginRedraw(std::uintptr_t id, const SDL_Rect& area) {
    Entry& e = entries_[id];
    if (!e.texture || e.width != area.w || e.height != area.h) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, area.w, area.h);
        e.width = area.w;
        e.height = area.h;
        if (e.texture) {
            SDL_SetTextureBlendMode(e.texture, premultiplied_);
            SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeNearest);
        }
    }
    if (!e.texture || SDL_SetRenderTarget(renderer_, e.texture) != 0) {
        release(e);
        return false;
    }
    forgetClip();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    return true;
}

// SDL's GL renderers keep the clip they last set when the next one has the
// same numbers, though a change of target turns them upside down (the
// window's rows count from its bottom, a texture's from its top): a clip
// the caller sets next must be taken as new.
void PieceCache::forgetClip() {
    const SDL_Rect nowhere{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &nowhere);
}

void PieceCache::endRedraw(std::uintptr_t id, const SDL_Rect& covered) {
    SDL_SetRenderTarget(renderer_, nullptr);
    forgetClip();
    Entry& e = entries_[id];
    e.covered = covered;
    // Pieces that reach no pixel (a panel still scaled to nothing) keep no texture.
    e.blank = covered.w <= 0 || covered.h <= 0;
    if (e.blank && e.texture) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
}

void PieceCache::drawPicture(std::uintptr_t id, const SDL_Rect& area) {
    const Entry& e = entries_[id];
    if (!e.texture || e.covered.w <= 0 || e.covered.h <= 0) return;
    const SDL_Rect to{area.x + e.covered.x, area.y + e.covered.y, e.covered.w, e.covered.h};
    SDL_RenderCopy(renderer_, e.texture, &e.covered, &to);
}

void PieceCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.seen) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            it->second.seen = false;
            ++it;
        }
    }
}

void PieceCache::lost() {
    for (auto& [id, e] : entries_) {
        release(e);
        e.last.clear();
    }
}

}  // namespace pal::sdl
