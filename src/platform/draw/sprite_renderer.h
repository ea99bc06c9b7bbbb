#pragma once
// A picture in the world: a named sprite drawn as a rectangle of `size` world
// units around the sprite's pivot, tinted by `color`.
#include <glm/glm.hpp>

#include "platform/draw/color.h"
#include "platform/draw/drawable.h"
#include "platform/draw/sprite.h"

namespace pal {

class SpriteRenderer : public Drawable {
public:
    SpriteRef sprite;  // null draws nothing
    Color color = Color::white();
    bool flipX = false;
    glm::vec2 size{1.0f, 1.0f};

    void buildMeshes(const glm::mat4& worldToScreen, RoundShapes round, MeshList& out) const override;
};

}  // namespace pal
