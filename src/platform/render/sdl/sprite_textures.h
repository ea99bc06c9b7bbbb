#pragma once
// Sprites as textures of one SDL renderer, made once, on first use: a vector
// drawing from the picture the build cooked for it (at the scale asked for),
// an image file decoded, made pixels as they are. A sprite that cannot be made is reported once and
// then drawn as nothing.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>

#include "platform/draw/sprite.h"

namespace pal::sdl {

class SpriteTextures {
public:
    explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The texture of `sprite`, or null when it cannot be made. `scale` picks
    // the cooked picture of a vector drawing (1 or 2, see cooked_sprites.h).
    SDL_Texture* get(const SpriteRef& sprite, int scale = 1);
    // Frees the textures of sprites nobody holds any more.
    void sweep();

private:
    struct Entry {
        // The sprite itself, not its address: a new sprite may reuse a freed one's.
        std::weak_ptr<const Sprite> sprite;
        SDL_Texture* texture = nullptr;
        int scale = 1;
        int revision = 0;  // of made pixels, when uploaded
    };
    SDL_Texture* make(const Sprite& sprite, int scale);
    SDL_Texture* upload(const Sprite& sprite, int width, int height, const std::uint8_t* rgba);

    SDL_Renderer* renderer_;
    std::map<const Sprite*, Entry> entries_;
};

}  // namespace pal::sdl
