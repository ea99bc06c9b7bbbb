#pragma once
// A sprite: a named picture. A vector drawing made by our own code (SVG text,
// rasterised by the build into the assets, see cooked_sprites.h), an image
// file in the assets, or pixels our code makes while it runs (shape_masks.h).
// Sprites are shared and immutable; components hold them by SpriteRef.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/picture_page.h"

namespace pal {

// A frame or face that the UI draws as a rounded rectangle of its own rather
// than by stretching the picture: its corners keep their size on any element,
// and its outline stays closed at every scale, down to nothing.
struct SpriteOutline {
    float cornerRadius = 0;  // canvas units; more than half the short side gives round ends
    float borderWidth = 0;   // canvas units, inside the outline
    float borderShade = 1;   // the border's colour: the tint times this
};

struct Sprite {
    std::string name;
    std::string svg;        // vector drawing; empty when the sprite is an image file
    std::string imagePath;  // PNG path relative to the assets folder
    int width = 64;         // natural size in pixels
    int height = 64;
    glm::vec2 pivot{0.5f, 0.5f};
    std::optional<SpriteOutline> outline;  // set: UI images draw the shape, not the picture
    std::shared_ptr<PicturePage> pixels;  // made pixels; null for a drawing or a file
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
