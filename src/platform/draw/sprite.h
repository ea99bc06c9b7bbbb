#pragma once
// A sprite: a named picture. Either a vector drawing made by our own code (SVG
// text, rasterised by the build into the assets, see cooked_sprites.h) or an
// image file in the assets.
// Sprites are shared and immutable; components hold them by SpriteRef.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace pal {

struct Sprite {
    std::string name;
    std::string svg;        // vector drawing; empty when the sprite is an image file
    std::string imagePath;  // PNG path relative to the assets folder
    int width = 64;         // natural size in pixels
    int height = 64;
    glm::vec2 pivot{0.5f, 0.5f};
};

using SpriteRef = std::shared_ptr<const Sprite>;

// Every sprite of the game, by name.
class SpriteLibrary {
public:
    // Adds (or replaces) a sprite and returns the shared reference.
    static SpriteRef add(Sprite sprite);
    // The sprite called `name`, or null (logged once per name) when there is none.
    static SpriteRef find(const std::string& name);
    // Every sprite, by name (the asset cooker goes through them all).
    static std::vector<SpriteRef> all();
    static void clear();
};

}  // namespace pal
