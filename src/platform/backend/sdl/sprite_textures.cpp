/*
 * Turns sprites into drawable textures and keeps the result for each until the sprite dies, its
 * scale changes or its atlas page is emptied. A request goes through get, which returns the kept
 * spot or calls make to find the pixels and upload to put them on a shared page or in a texture of
 * their own. Made pixels that change are patched in place by rows. The owner calls sweep to drop
 * entries whose sprites are gone.
 */
#include "platform/backend/sdl/sprite_textures.h"

#include "platform/app/asset_files.h"
#include "platform/app/files.h"
#include "platform/app/png_codec.h"
#include "platform/core/log.h"
#include "platform/draw/cooked_sprites.h"

namespace pal::sdl {

SpriteTextures::~SpriteTextures() {
    for (auto& [key, e] : entries_) release(e.spot);
}

PictureSpot SpriteTextures::get(const SpriteRef& sprite, int scale) {
    if (!sprite) return {};
    if (sprite->svg.empty()) scale = 1;  // an image file or made pixels have one size
    auto it = entries_.find(sprite.get());
    if (it != entries_.end()) {
        Entry& e = it->second;
        // The map is keyed by address, so the weak pointer must still lead to this very sprite; a
        // freed sprite's address may have been reused.
        if (e.sprite.lock() == sprite && e.scale == scale && !atlas_.lost(e.spot)) {
            // Made pixels added to since the upload: the rows that changed.
            if (const PicturePage* page = sprite->pixels.get(); page && e.spot.texture) {
                const auto [from, to] = page->changedSince(e.revision);
                if (to > from) {
                    // The rectangle starts at column 0 and counts rows from the texture's top,
                    // which is right only because made pixels never share a page.
                    const SDL_Rect rows{0, from, page->width, to - from};
                    SDL_UpdateTexture(e.spot.texture, &rows, page->rgba.data() + size_t(from) * size_t(page->width) * 4,
                                      page->width * 4);
                }
                e.revision = page->revision;
            }
            return e.spot;
        }
        // The old spot is released before it is replaced, since a texture of its own would
        // otherwise leak.
        release(e.spot);
        entries_.erase(it);
    }
    const PictureSpot spot = make(*sprite, scale);
    // A failed make is kept too: its empty spot has generation -1, so it never counts as lost, and
    // later calls return it without reading the file or warning again.
    entries_[sprite.get()] = {sprite, spot, scale, sprite->pixels ? sprite->pixels->revision : 0};
    return spot;
}

void SpriteTextures::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Only weak references are held here, so keeping a texture does not keep its sprite alive.
        if (!it->second.sprite.expired()) {
            ++it;
            continue;
        }
        release(it->second.spot);
        it = entries_.erase(it);
    }
}

PictureSpot SpriteTextures::make(const Sprite& sprite, int scale) {
    if (const PicturePage* page = sprite.pixels.get()) {
        // Uploads read width * height * 4 bytes, so a buffer of any other size is refused before
        // SDL can read past its end.
        if (page->width > 0 && page->height > 0 && page->rgba.size() == size_t(page->width) * size_t(page->height) * 4)
            return upload(sprite, page->width, page->height, page->rgba.data(), false);
        log::warning("sprite '" + sprite.name + "' has pixels that do not fit its size; it is not drawn");
        return {};
    }
    std::optional<std::string> file;
    if (!sprite.svg.empty()) {
        file = cooked::spriteFile(sprite.name, scale);
        if (!file) log::warning("sprite '" + sprite.name + "' has a name no cooked picture can have");
    } else if (!sprite.imagePath.empty()) {
        file = sprite.imagePath;
    }
    std::optional<png::Image> image;
    if (file) {
        std::string bytes;
        if (files::readAll(app::assetFile(*file), bytes))
            image = png::decode(bytes.data(), bytes.size());
        else
            log::warning("cannot read the picture " + *file);
    }
    // A larger picture that is missing or damaged: the natural size, drawn softer, is better than nothing.
    if (!image && !sprite.svg.empty() && scale != 1) return make(sprite, 1);
    // Reached by vector drawings only at scale 1, as other scales have already retried there; the
    // recursion thus goes one level deep at most.
    if (!image) {
        log::warning("sprite '" + sprite.name + "' has no picture; it is not drawn");
        return {};
    }
    return upload(sprite, image->width, image->height, image->rgba.data(), true);
}

PictureSpot SpriteTextures::upload(const Sprite& sprite, int width, int height, const std::uint8_t* rgba, bool shared) {
    // A picture the atlas cannot take falls through to a texture of its own.
    if (shared)
        if (const auto spot = atlas_.place(width, height, rgba, width * 4)) return *spot;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        log::warning("cannot make a texture for sprite '" + sprite.name + "': " + SDL_GetError());
        return {};
    }
    SDL_UpdateTexture(t, nullptr, rgba, width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // Only the texture is set: the coordinates stay the whole texture and the generation -1, which
    // marks it as one that release must destroy.
    return {t};
}

}  // namespace pal::sdl
