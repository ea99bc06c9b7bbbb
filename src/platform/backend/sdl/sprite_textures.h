#pragma once
// Sprites as textures of one SDL renderer, made once, on first use: a vector
// drawing from the picture the build cooked for it (at the scale asked for),
// an image file decoded, made pixels as they are. Small pictures go on the
// pages of a PictureAtlas; made pixels, which change, and large pictures get
// textures of their own. A sprite that cannot be made is reported once and
// then drawn as nothing.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>

#include "platform/draw/sprite.h"
#include "platform/backend/sdl/picture_atlas.h"

namespace pal::sdl {

class SpriteTextures {
public:
    SpriteTextures(SDL_Renderer* renderer, PictureAtlas& atlas) : renderer_(renderer), atlas_(atlas) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // Where `sprite` is drawn from; no texture when it cannot be made. `scale`
    // picks the cooked picture of a vector drawing (1 or 2, see cooked_sprites.h).
    PictureSpot get(const SpriteRef& sprite, int scale = 1);
    // Frees the textures of sprites nobody holds any more.
    void sweep();

private:
    struct Entry {
        // The sprite itself, not its address: a new sprite may reuse a freed one's.
        std::weak_ptr<const Sprite> sprite;
        PictureSpot spot;  // a texture of its own, or a place on a page
        int scale = 1;
        int revision = 0;  // of made pixels, when uploaded
    };
    PictureSpot make(const Sprite& sprite, int scale);
    PictureSpot upload(const Sprite& sprite, int width, int height, const std::uint8_t* rgba, bool shared);

    SDL_Renderer* renderer_;
    PictureAtlas& atlas_;
    std::map<const Sprite*, Entry> entries_;
};

}  // namespace pal::sdl
