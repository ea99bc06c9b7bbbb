#pragma once
// Sprites as textures of one SDL renderer: a vector drawing is rasterised at
// the sprite's size, an image file decoded, once, on first use. A sprite that
// cannot be made is reported once and then drawn as nothing.
#include <SDL.h>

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

    // The texture of `sprite`, or null when it cannot be made.
    SDL_Texture* get(const SpriteRef& sprite);
    // Frees the textures of sprites nobody holds any more.
    void sweep();

private:
    struct Entry {
        // The sprite itself, not its address: a new sprite may reuse a freed one's.
        std::weak_ptr<const Sprite> sprite;
        SDL_Texture* texture = nullptr;
    };
    SDL_Texture* make(const Sprite& sprite);

    SDL_Renderer* renderer_;
    std::map<const Sprite*, Entry> entries_;
};

}  // namespace pal::sdl
